#pragma once

#include <QList>
#include <QStringList>

#include "records/storedstatistic.h"

// What the statistics queue holds, row by row in table order, read through a connection of its own
// so that the program's connections are left as they are.
QList<StoredStatistic> queuedReports();
QList<QByteArray> queuedBodies();

// Registered connections besides the program's two shared ones: those worker threads left behind.
QStringList workerStatisticsConnections();
