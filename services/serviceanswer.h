#pragma once

#include <QByteArray>
#include <QString>

// The service may end a text answer early with a zero byte; only what precedes it counts.
namespace ServiceAnswer
{
QByteArray textBytes(const QByteArray& body);
QString text(const QByteArray& body);
// An answer as it may go into the log: on one line, control characters escaped, and cut after
// logLimit characters so that no answer can flood the log.
QString forLog(const QString& answer);
constexpr int logLimit = 1024;
} // namespace ServiceAnswer
