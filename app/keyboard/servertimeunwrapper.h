#pragma once

#include <QtGlobal>

// Turns a 32-bit millisecond clock that wraps every 49.7 days into one that keeps counting, so that
// the gap between two events stays right across the wrap.
class ServerTimeUnwrapper final
{
public:
    qint64 unwrap(quint32 time);

private:
    bool m_started = false;
    qint64 m_latest = 0;
};
