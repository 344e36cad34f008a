#pragma once

class QSqlDatabase;
struct sqlite3;

namespace SqliteHandle
{
// The SQLite handle behind an open connection of Qt's SQLite driver; null for any other connection. The program
// and the driver must use one SQLite library for it to be of use.
sqlite3* of(const QSqlDatabase& db);
} // namespace SqliteHandle
