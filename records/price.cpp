#include "price.h"

#include "db/database.h"

Price::Price(const QString& levelId, const QString& value, const QString& scopeId, const QString& indicationId)
    : m_refundLevel(Database::getRefundLevel(levelId))
    , m_value(value)
    , m_refundScope(Database::getRefundScope(scopeId))
    , m_refundIndication(Database::getRefundIndication(indicationId))
{
}

RefundLevel Price::refundLevel() const
{
    return m_refundLevel;
}

QString Price::value() const
{
    return m_value;
}

RefundScope Price::refundScope() const
{
    return m_refundScope;
}

RefundIndication Price::refundIndication() const
{
    return m_refundIndication;
}
