#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// The program's statements run straight through SQLite's C API, prepared anew each time as the program
// prepares them, to show what the Qt layer and the record building cost on top.
class RawSqlite final
{
public:
    explicit RawSqlite(const QString& path);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Every row, each column as text; integers in `values` bind as integers, everything else as text.
    QList<QStringList> rows(const QString& statement, const QVariantList& values);

    // Binds integers as integers and everything else as UTF-8 text, as the program's binding rule does.
    static void bind(sqlite3_stmt* statement, const QVariantList& values);

private:
    sqlite3* m_db = nullptr;
};
