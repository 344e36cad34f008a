#include "timezone.h"

#include <ctime>

TimeZone::TimeZone(const QByteArray& zone)
    : m_wasSet(qEnvironmentVariableIsSet("TZ"))
    , m_previous(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

TimeZone::~TimeZone()
{
    if (m_wasSet) {
        qputenv("TZ", m_previous);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}
