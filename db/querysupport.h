#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DatabaseConnection;

// What every query function of the program shares: the one connection holder and the way a statement
// is run and read. Internal to db/.
namespace QuerySupport
{
// The holder behind every query, alive from before main until the process ends.
DatabaseConnection& holder();
// The drug-database connection, opened when it is closed.
QSqlDatabase drugDatabase();

// Logs "Database is closed" when the connection cannot be used.
bool isUsable(const QSqlDatabase& db);
// Prepares and runs a statement with its bound values; a failure leaves the query without rows.
bool execute(QSqlQuery& query, const QString& statement, const QVariantList& values = {});

QString text(const QSqlQuery& query, int column);
// A whole number within int range; anything else (empty, fractional, too large, not a number) is 0.
int integer(const QSqlQuery& query, int column);

// The first row of a statement, read by `read`; the empty record when the connection is closed, the
// statement fails or no row matches.
template <typename Record, typename Read>
Record firstRecord(const QSqlDatabase& db, const QString& statement, const QVariantList& values, Read read)
{
    if (!isUsable(db)) {
        return Record();
    }
    QSqlQuery query(db);
    if (!execute(query, statement, values) || !query.next()) {
        return Record();
    }
    return read(query);
}

// Every row of a statement in the order it yields them, each read by `read`.
template <typename Record, typename Read>
QList<Record> allRecords(const QSqlDatabase& db, const QString& statement, const QVariantList& values, Read read)
{
    QList<Record> records;
    if (!isUsable(db)) {
        return records;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execute(query, statement, values)) {
        return records;
    }
    while (query.next()) {
        records.append(read(query));
    }
    return records;
}
} // namespace QuerySupport
