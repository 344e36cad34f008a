#pragma once

#include <QString>

#include "records/storedstatistic.h"

// The queue of usage reports, table `json` of "statistics.sqlite3". A report is written here before it
// travels and leaves only once the service has accepted it, so a killed program loses nothing; the rows
// carried by a post right now are kept in memory, so that no row is posted twice at once. Every function
// is safe on any thread and logs nothing of a report itself: it carries the installation key.
namespace Database
{
// Once per run, at start: every row is then waiting. Warns when the file cannot take reports.
void createStatisticsTable();
// A report that waits for a later post; false, with a warning naming the cause, when it is lost.
bool storeStatistics(const QString& url, const QString& data);
// A new report about to be posted, written as on its way; without rows when it could not be written.
StoredStatistic storeSendingStatistics(const QString& url, const QString& data);
// Whether no row is waiting. A queue that cannot be opened counts as empty: there is nothing to send from it.
bool isStatisticsEmpty();
// The oldest waiting report with every identical waiting copy, now on its way; the empty pair without
// rows when nothing waits or it could not be read (then with a warning naming the cause).
StoredStatistic takeStatistics();
// The service accepted the report: its rows leave the file.
void removeStatistics(const StoredStatistic& sent);
// The report was not accepted: it waits again, as one row at the end of the queue.
void requeueStatistics(const StoredStatistic& refused);
} // namespace Database
