#pragma once

#include <QString>

// The indications in which a price is refunded (a row of table `x`).
class RefundIndication final
{
public:
    RefundIndication() = default;
    RefundIndication(const QString& id, const QString& descr)
        : m_id(id)
        , m_descr(descr)
    {
    }

    QString id() const
    {
        return m_id;
    }
    QString descr() const
    {
        return m_descr;
    }

private:
    QString m_id;
    QString m_descr;
};
