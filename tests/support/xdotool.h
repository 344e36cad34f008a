#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QStringList>

// Keys typed on the tests' private X server, as a scanner or a person at another program would: empty when
// xdotool ran and succeeded, else what failed.
QByteArray xdotool(const QStringList& arguments);

// The window xdotool reports as holding the keyboard focus, or 0.
qulonglong xdotoolFocusedWindow();

// The mapped windows whose title matches the regular expression `title`, oldest first.
QList<qulonglong> xdotoolMappedWindows(const QString& title);

QByteArray xdotoolWindowName(qulonglong window);

// Where a window stands on the screen, or an empty rectangle.
QRect xdotoolWindowGeometry(qulonglong window);

#define XDOTOOL(...)                                                                                                   \
    do {                                                                                                               \
        const QByteArray failure = xdotool(QStringList{__VA_ARGS__});                                                  \
        QVERIFY2(failure.isEmpty(), failure.constData());                                                              \
    } while (false)
