#pragma once

#include <QString>

#include "records/storedstatistic.h"

// The queue of usage reports that the service did not accept, table `json` of "statistics.sqlite3".
namespace Database
{
void createStatisticsTable();
// Safe on any thread: a worker thread uses a connection of its own.
void storeStatistics(const QString& url, const QString& data);
// GUI thread only. A queue that cannot be opened counts as empty: there is nothing to send from it.
bool isStatisticsEmpty();
// GUI thread only. The oldest report, removed with every identical copy; the empty pair when nothing
// could be taken out.
StoredStatistic takeStatistics();
} // namespace Database
