#pragma once

#include <QByteArray>
#include <QString>

// The service may end a text answer early with a zero byte; only what precedes it counts.
namespace ServiceAnswer
{
QByteArray textBytes(const QByteArray& body);
QString text(const QByteArray& body);
} // namespace ServiceAnswer
