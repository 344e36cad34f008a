#pragma once

#include <QByteArray>
#include <QStringList>

// Keys typed on the tests' private X server, as a scanner or a person at another program would: empty when
// xdotool ran and succeeded, else what failed.
QByteArray xdotool(const QStringList& arguments);

// The window xdotool reports as holding the keyboard focus, or 0.
qulonglong xdotoolFocusedWindow();

#define XDOTOOL(...)                                                                                                   \
    do {                                                                                                               \
        const QByteArray failure = xdotool(QStringList{__VA_ARGS__});                                                  \
        QVERIFY2(failure.isEmpty(), failure.constData());                                                              \
    } while (false)
