#include "drugsubstituteviewmodel.h"

#include <algorithm>
#include <cmath>

#include "db/drugviewmodel.h"
#include "db/substitutequeries.h"

namespace
{
DrugSubstituteViewModel* s_instance = nullptr;

// A price text with a decimal comma as a number; no number, infinity and NaN count 0.
double amountOf(const QString& price)
{
    bool isNumber = false;
    const double amount = QString(price).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    return isNumber && std::isfinite(amount) ? amount : 0.0;
}

// Zero comes after every other amount.
bool amountLessThan(double a, double b)
{
    if (a == 0.0) {
        return false;
    }
    if (b == 0.0) {
        return true;
    }
    return a < b;
}

double firstAmountOf(const Drug& drug)
{
    const QList<Price> prices = drug.refunds();
    if (prices.isEmpty()) {
        return 0.0;
    }
    // The first price after sorting is a smallest one; prices equal under the order have equal amounts.
    return amountOf(std::min_element(prices.cbegin(), prices.cend(), priceLessThan)->value());
}
} // namespace

DrugSubstituteViewModel::~DrugSubstituteViewModel()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

DrugSubstituteViewModel* DrugSubstituteViewModel::instance()
{
    if (!s_instance) {
        s_instance = new DrugSubstituteViewModel;
    }
    return s_instance;
}

void DrugSubstituteViewModel::connectToDrugViewModel()
{
    connect(DrugViewModel::instance(), &DrugViewModel::selectedDrugChanged, instance(),
            &DrugSubstituteViewModel::onSelectedDrugChanged, Qt::UniqueConnection);
}

void DrugSubstituteViewModel::createTestInstance()
{
    delete s_instance;
    s_instance = new DrugSubstituteViewModel;
}

QList<Drug> DrugSubstituteViewModel::substitutes() const
{
    return m_substitutes;
}

void DrugSubstituteViewModel::onSelectedDrugChanged(int /*oldIndex*/)
{
    m_substitutes.clear();
    const Drug* selected = DrugViewModel::instance()->selectedDrug();
    if (!selected) {
        return;
    }
    QList<Drug> substitutes = Database::getSubstitutes(*selected);
    std::sort(substitutes.begin(), substitutes.end(), drugLessThan);
    m_substitutes = substitutes;
    emit selectedDrugHasSubstitutes();
}

bool priceLessThan(const Price& a, const Price& b)
{
    const QString levelA = a.refundLevel().id();
    const QString levelB = b.refundLevel().id();
    if (levelA != levelB) {
        return levelA < levelB;
    }
    return amountLessThan(amountOf(a.value()), amountOf(b.value()));
}

bool drugLessThan(const Drug& a, const Drug& b)
{
    return amountLessThan(firstAmountOf(a), firstAmountOf(b));
}
