#pragma once

#include <QString>

// A kind of day that opening hours are given for.
class PharmacyOpenHoursType final
{
public:
    PharmacyOpenHoursType(const QString& name, const QString& namePl)
        : m_name(name)
        , m_namePl(namePl)
    {
    }

    QString name() const
    {
        return m_name;
    }
    // The Polish name, shown as a row header.
    QString namePl() const
    {
        return m_namePl;
    }

private:
    QString m_name;
    QString m_namePl;
};
