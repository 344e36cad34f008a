#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QTextCodec;

// Chooses where log lines go: standard error when QTDIR is set and not empty, else "log.log"
// in the working directory, opened for appending. Called once, before the handler is installed.
void initLog();

// One log line: time stamp, a blank, then "<Type>: [file:line, function] message\n".
// The file field is encoded with `fileNameCodec` (the local 8-bit encoding when it is null).
QByteArray formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                         QTextCodec* fileNameCodec, const QDateTime& time);

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Creates the "temp" folder of the program folder when it is missing.
void setupLogging();
