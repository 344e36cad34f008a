#include "xdotool.h"

#include <QProcess>

namespace
{
const int finishMs = 60000;
}

QByteArray xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(finishMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return "xdotool " + arguments.join(' ').toUtf8() + " failed: " + process.readAllStandardError();
    }
    return QByteArray();
}

qulonglong xdotoolFocusedWindow()
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    if (!process.waitForFinished(finishMs)) {
        return 0;
    }
    return process.readAllStandardOutput().trimmed().toULongLong();
}
