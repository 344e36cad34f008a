#pragma once

#include <QDateTime>

// The program's "now", in local time. Tests may stop it at a moment of their choice.
class Clock final
{
public:
    Clock() = delete;

    static QDateTime now();
    // An invalid date and time lets the clock run again.
    static void setNowForTest(const QDateTime& now);
};
