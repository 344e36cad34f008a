#pragma once

#include <QString>

// A refund level of a price (a row of table `xs`).
class RefundLevel final
{
public:
    RefundLevel() = default;
    RefundLevel(const QString& id, const QString& name, const QString& descr)
        : m_id(id)
        , m_name(name)
        , m_descr(descr)
    {
    }

    QString id() const
    {
        return m_id;
    }
    QString name() const
    {
        return m_name;
    }
    QString descr() const
    {
        return m_descr;
    }

private:
    QString m_id;
    QString m_name;
    QString m_descr;
};
