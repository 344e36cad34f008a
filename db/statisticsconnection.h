#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QString>

class DatabaseConnection;

// The program's one way to the statistics file. A connection that belongs to the calling thread: on the GUI
// thread the shared connection of the holder; a worker thread gets one of its own that is unregistered again
// before run() returns, which is why the work gets the connection only for the time of the call: its queries
// are its own locals. Every call, on whatever thread, holds one lock of the program while it runs, so the
// program never competes with itself for the file and whatever the work keeps in memory beside the file is
// guarded by the same lock.
class StatisticsConnection final
{
public:
    using Work = std::function<void(const QSqlDatabase& db)>;

    StatisticsConnection() = delete;

    // How long a statement waits for another process that holds the file.
    static constexpr int busyTimeoutMs = 5000;

    static QString fileName();
    // Calls work with the open connection and returns true; when the file cannot be opened, logs
    // "Database is closed", puts the reason into `failure` when given, and returns false without calling it.
    static bool run(DatabaseConnection& shared, const Work& work, QString* failure = nullptr);
};
