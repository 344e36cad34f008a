#pragma once

#include <QList>
#include <QStringList>

#include "records/storedstatistic.h"

// What a statistics queue file holds, row by row in table order (with each row's id), read through a
// connection of its own so that the program's connections are left as they are. Without a path, the
// file of the current program folder.
QList<StoredStatistic> queuedReports(const QString& filePath = QString());
QList<QByteArray> queuedBodies(const QString& filePath = QString());
// Adds reports to the queue of a file, making the file and its table when missing; false on failure.
bool addQueuedReports(const QString& filePath, const QList<StoredStatistic>& reports);
// SQLite's own check of the whole file: "ok" when it is sound.
QString integrityCheck(const QString& filePath);

// Registered connections besides the program's two shared ones: those worker threads left behind.
QStringList workerStatisticsConnections();

// Puts a statistics file that the program cannot use into `folder`: "directory" (a folder in its place),
// "read-only" (a queue the file itself marks as read-only, and mode 0444), "not a database" (text), or
// "other columns" (a `json` table without url and data). False when it could not be made.
bool makeBrokenStatisticsFile(const QString& folder, const QString& kind);
