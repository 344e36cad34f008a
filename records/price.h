#pragma once

#include <QString>

#include "records/refundindication.h"
#include "records/refundlevel.h"
#include "records/refundscope.h"

// One price of a drug: a group of four tokens of its prices text, with the refund records looked up.
class Price final
{
public:
    // Looks the level, the scope and the indication up in the drug database, in this order.
    Price(const QString& levelId, const QString& value, const QString& scopeId, const QString& indicationId);

    RefundLevel refundLevel() const;
    QString value() const;
    RefundScope refundScope() const;
    RefundIndication refundIndication() const;

private:
    RefundLevel m_refundLevel;
    QString m_value;
    RefundScope m_refundScope;
    RefundIndication m_refundIndication;
};
