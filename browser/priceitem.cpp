#include "priceitem.h"

#include <QDebug>
#include <QLabel>
#include <QUrl>

#include "records/price.h"
#include "services/apiurls.h"
#include "utils/openweburl.h"

#include "ui_priceitem.h"

namespace
{
const QString fullPaymentName = QStringLiteral("100%");

QString valueText(const QString& value)
{
    // The dotted copy only tells whether the text is a number; the pharmacist sees it as stored.
    QString dotted = value;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    bool isNumber = false;
    dotted.toDouble(&isNumber);
    if (isNumber) {
        return value + QStringLiteral(" zł");
    }
    const QString lower = value.toLower();
    if (lower == QLatin1String("x") || lower == QLatin1String("-") || lower.isEmpty() || lower == QLatin1String(" ")) {
        return QStringLiteral("bd.");
    }
    return value;
}

// The attachment's name comes from the database: percent-encoded in the address (so "&", "#" or a quote stay part
// of the one query value) and HTML-escaped wherever it stands in the markup.
QString attachmentLink(const QString& name)
{
    const QString target = ApiUrls::instance().refundAttachmentUrl + QString::fromLatin1(QUrl::toPercentEncoding(name));
    return QStringLiteral("<a href=\"") + target.toHtmlEscaped() + QStringLiteral("\">") + name.toHtmlEscaped() +
           QStringLiteral("</a>");
}

QString descriptionText(const Price& price)
{
    if (price.refundLevel().name() == fullPaymentName) {
        return QString();
    }
    const RefundScope scope = price.refundScope();
    const QString indication = price.refundIndication().descr();
    QString text = scope.name().toHtmlEscaped();
    if (indication == QLatin1String("Brak danych")) {
        return text;
    }
    const QString lowerScope = scope.name().toLower();
    const bool drugProgramme = lowerScope.contains(QLatin1String("program lekowy"));
    if (drugProgramme || lowerScope.contains(QLatin1String("chemioterapia"))) {
        text += QStringLiteral("<br/>Załącznik:") + attachmentLink(drugProgramme ? scope.descr() : indication);
    } else if (indication != QStringLiteral("Brak wskazań")) {
        text += QStringLiteral("<br/>Wskazania pozarejestracyjne:<br/>") + indication.toHtmlEscaped();
    }
    return text;
}
} // namespace

PriceItem::PriceItem(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PriceItem>())
{
    m_ui->setupUi(this);
    connect(m_ui->description, &QLabel::linkActivated, this, &PriceItem::onDescriptionLinkActivated);
}

PriceItem::PriceItem(const Price& price, QWidget* parent)
    : PriceItem(parent)
{
    setPrice(price);
}

PriceItem::~PriceItem() = default;

void PriceItem::setPrice(const Price& price)
{
    m_ui->xsName->setText(price.refundLevel().name());
    m_ui->xsDescription->setText(price.refundLevel().descr());
    m_ui->value->setText(valueText(price.value()));
    m_ui->description->setText(descriptionText(price));
    m_ui->xsName->adjustSize();
    m_ui->xsDescription->adjustSize();
    m_ui->value->adjustSize();
    adjustSize();
}

void PriceItem::onDescriptionLinkActivated(const QString& link)
{
    // The label opens nothing itself: only the row's own attachment link may reach the browser.
    if (!link.startsWith(ApiUrls::instance().refundAttachmentUrl)) {
        qWarning().noquote() << "Not a refund attachment, not opened:" << link;
        return;
    }
    openWebUrl(link);
}
