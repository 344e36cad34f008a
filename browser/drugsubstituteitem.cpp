#include "drugsubstituteitem.h"

#include <algorithm>
#include <cmath>

#include "browser/packageline.h"
#include "records/price.h"

#include "ui_drugsubstituteitem.h"

namespace
{
const QString missingPrice = QStringLiteral("bd.");

// Unlike the substitutes model this row keeps its own reading of a price: the two may come to differ.
double priceNumber(const Price& price)
{
    const double number = QString(price.value()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return std::isfinite(number) ? number : 0.0;
}

QString priceText(const QList<Price>& prices)
{
    if (prices.isEmpty()) {
        return missingPrice;
    }
    const Price& first = *std::min_element(prices.cbegin(), prices.cend(), itemPriceLessThan);
    const QString value = first.value();
    if (value.isEmpty() || value.contains(QLatin1Char('-')) || value.contains(QLatin1Char('X'))) {
        return missingPrice;
    }
    const QString text = first.refundLevel().name() + QLatin1Char(' ') + value;
    return value.contains(QLatin1String("bez"), Qt::CaseInsensitive) ? text : text + QStringLiteral(" zł");
}
} // namespace

bool itemPriceLessThan(const Price& a, const Price& b)
{
    const QString levelA = a.refundLevel().id();
    const QString levelB = b.refundLevel().id();
    if (levelA != levelB) {
        return levelA < levelB;
    }
    const double x = priceNumber(a);
    const double y = priceNumber(b);
    return x != 0.0 && (y == 0.0 || x < y);
}

DrugSubstituteItem::DrugSubstituteItem(const Drug& drug, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DrugSubstituteItem>())
    , m_drug(drug)
{
    m_ui->setupUi(this);
    m_ui->labelName->setText(drug.name());
    m_ui->labelStatus->setText(drug.status());
    m_ui->labelCompany->setText(drug.company());
    PackageLine::fill(drug, m_ui->labelBox, m_ui->labelDose, m_ui->labelForm);
    m_ui->labelPrice->setText(priceText(drug.refunds()));
}

DrugSubstituteItem::~DrugSubstituteItem() = default;

Drug DrugSubstituteItem::drug() const
{
    return m_drug;
}
