#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QString>

class DatabaseConnection;

// A connection to the statistics file that belongs to the calling thread. On the GUI thread it is the shared
// connection of the holder; a worker thread gets one of its own that is unregistered again before run() returns,
// which is why the work gets the connection only for the time of the call: its queries are its own locals.
class StatisticsConnection final
{
public:
    using Work = std::function<void(const QSqlDatabase& db)>;

    StatisticsConnection() = delete;

    static QString fileName();
    // Calls work with the open connection and returns true; when the file cannot be opened, logs
    // "Database is closed" and returns false without calling it.
    static bool run(DatabaseConnection& shared, const Work& work);
};
