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
    const QSqlDatabase db = g_connection.database();
    if (id == noneId()) {
        return RefundLevel(noneId(), QStringLiteral("100%"), QStringLiteral("Pełna odpłatność"));
    }
    if (!isUsable(db)) {
        return {};
    }
    QSqlQuery query(db);
    if (!execute(query, QStringLiteral("SELECT id, name, descr FROM xs WHERE id = ? LIMIT 1"), {SqlBinding::id(id)}) ||
        !query.next()) {
        return {};
    }
    return RefundLevel(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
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
    if (!isUsable(db)) {
        return {};
    }
    QSqlQuery query(db);
    if (!execute(query, QStringLiteral("SELECT id, name, descr FROM d WHERE id = ? LIMIT 1"), {SqlBinding::id(id)}) ||
        !query.next()) {
        return {};
    }
    return RefundScope(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
}

RefundIndication Database::getRefundIndication(const QString& id)
{
    const QSqlDatabase db = g_connection.database();
    if (id == noneId()) {
        return RefundIndication(noneId(), QStringLiteral("Brak wskazań"));
    }
    if (!isUsable(db)) {
        return {};
    }
    QSqlQuery query(db);
    if (!execute(query, QStringLiteral("SELECT id, descr FROM x WHERE id = ? LIMIT 1"), {SqlBinding::id(id)}) ||
        !query.next()) {
        return {};
    }
    return RefundIndication(query.value(0).toString(), query.value(1).toString());
}

void Database::unregisterConnectionsForTest()
{
    g_connection = DatabaseConnection();
    QSqlDatabase::removeDatabase(DatabaseConnection::drugDatabaseName());
    QSqlDatabase::removeDatabase(StatisticsConnection::fileName());
}
