#include "xdotool.h"

#include <QProcess>
#include <QRegularExpression>

namespace
{
const int finishMs = 60000;

// What xdotool printed; empty when it failed or found nothing.
QByteArray xdotoolOutput(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(finishMs) || process.exitStatus() != QProcess::NormalExit) {
        return QByteArray();
    }
    return process.readAllStandardOutput();
}
} // namespace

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

QList<qulonglong> xdotoolMappedWindows(const QString& title)
{
    QList<qulonglong> windows;
    const QByteArray found =
        xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    for (const QByteArray& line : found.split('\n')) {
        if (const qulonglong window = line.trimmed().toULongLong()) {
            windows.append(window);
        }
    }
    return windows;
}

QByteArray xdotoolWindowName(qulonglong window)
{
    return xdotoolOutput({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

QRect xdotoolWindowGeometry(qulonglong window)
{
    const QString shell = QString::fromUtf8(
        xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)}));
    const auto valueOf = [&shell](const QString& key) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(key), QRegularExpression::MultilineOption)
                .match(shell);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    };
    return QRect(valueOf(QStringLiteral("X")), valueOf(QStringLiteral("Y")), valueOf(QStringLiteral("WIDTH")),
                 valueOf(QStringLiteral("HEIGHT")));
}
