#pragma once

#include <QString>

// The opening hours of a pharmacy on one kind of day.
class PharmacyOpenHours final
{
public:
    PharmacyOpenHours(int typeId, const QString& startHour, const QString& endHour)
        : m_typeId(typeId)
        , m_startHour(startHour)
        , m_endHour(endHour)
    {
    }

    int typeId() const
    {
        return m_typeId;
    }
    QString startHour() const
    {
        return m_startHour;
    }
    QString endHour() const
    {
        return m_endHour;
    }

private:
    int m_typeId = 0;
    QString m_startHour;
    QString m_endHour;
};
