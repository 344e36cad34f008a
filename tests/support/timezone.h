#pragma once

#include <QByteArray>
#include <QtGlobal>

// Local time follows the zone `zone` (a TZ value such as "Europe/Warsaw") while it lives.
class TimeZone final
{
public:
    explicit TimeZone(const QByteArray& zone);
    ~TimeZone();
    Q_DISABLE_COPY_MOVE(TimeZone)

private:
    bool m_wasSet = false;
    QByteArray m_previous;
};
