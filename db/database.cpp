#include "database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/databaseconnection.h"
#include "db/sqlbinding.h"
#include "db/statisticsconnection.h"

namespace
{
// The one holder behind every query, alive from before main until the process ends.
DatabaseConnection g_connection;

const QString& noneId()
{
    static const QString id = QStringLiteral("-1");
    return id;
}

// Logs "Database is closed" when the connection cannot be used.
bool isUsable(const QSqlDatabase& db)
{
    if (db.isOpen()) {
        return true;
    }
    QDebug debug = qDebug();
    debugDatabaseClosed(debug);
    return false;
}

// Prepares and runs a statement with its bound values; a failure leaves the query without rows.
bool execute(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (!query.prepare(statement)) {
        return false;
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    return query.exec();
}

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

QString text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}
} // namespace

void debugDatabaseClosed(QDebug& debug)
{
    debug << "Database is closed";
}

void Database::close()
{
    DatabaseConnection::close(DatabaseConnection::drugDatabaseName());
}

RefundLevel Database::getRefundLevel(const QString& id)
{
    // The connection is asked for first, so that "-1" too opens a closed database.
    const QSqlDatabase db = g_connection.database();
    if (id == noneId()) {
        return RefundLevel(noneId(), QStringLiteral("100%"), QStringLiteral("Pełna odpłatność"));
    }
    return firstRecord<RefundLevel>(
        db, QStringLiteral("SELECT id, name, descr FROM xs WHERE id = ? LIMIT 1"), {SqlBinding::id(id)},
        [](const QSqlQuery& query) { return RefundLevel(text(query, 0), text(query, 1), text(query, 2)); });
}

RefundScope Database::getRefundScope(const QString& id)
{
    const QSqlDatabase db = g_connection.database();
    if (id == noneId()) {
        return RefundScope(
            noneId(),
            QStringLiteral("Refundacja we wszystkich zarejestrowanych wskazaniach (patrz wskazania wg ChPL)."),
            QString());
    }
    return firstRecord<RefundScope>(
        db, QStringLiteral("SELECT id, name, descr FROM d WHERE id = ? LIMIT 1"), {SqlBinding::id(id)},
        [](const QSqlQuery& query) { return RefundScope(text(query, 0), text(query, 1), text(query, 2)); });
}

RefundIndication Database::getRefundIndication(const QString& id)
{
    const QSqlDatabase db = g_connection.database();
    if (id == noneId()) {
        return RefundIndication(noneId(), QStringLiteral("Brak wskazań"));
    }
    return firstRecord<RefundIndication>(
        db, QStringLiteral("SELECT id, descr FROM x WHERE id = ? LIMIT 1"), {SqlBinding::id(id)},
        [](const QSqlQuery& query) { return RefundIndication(text(query, 0), text(query, 1)); });
}

void Database::unregisterConnectionsForTest()
{
    g_connection = DatabaseConnection();
    QSqlDatabase::removeDatabase(DatabaseConnection::drugDatabaseName());
    QSqlDatabase::removeDatabase(StatisticsConnection::fileName());
}
