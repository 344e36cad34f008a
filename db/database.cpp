#include "database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/databaseconnection.h"
#include "db/querysupport.h"
#include "db/sqlbinding.h"
#include "db/statisticsconnection.h"

using namespace QuerySupport;

const QString Database::Sql::refundLevel = QStringLiteral("SELECT id, name, descr FROM xs WHERE id = ? LIMIT 1");
const QString Database::Sql::refundScope = QStringLiteral("SELECT id, name, descr FROM d WHERE id = ? LIMIT 1");
const QString Database::Sql::refundIndication = QStringLiteral("SELECT id, descr FROM x WHERE id = ? LIMIT 1");

namespace
{
const QString& noneId()
{
    static const QString id = QStringLiteral("-1");
    return id;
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

void Database::hold()
{
    DatabaseConnection::setHeld(DatabaseConnection::drugDatabaseName(), true);
    close();
}

void Database::release()
{
    DatabaseConnection::setHeld(DatabaseConnection::drugDatabaseName(), false);
}

RefundLevel Database::getRefundLevel(const QString& id)
{
    // The connection is asked for first, so that "-1" too opens a closed database.
    const QSqlDatabase db = drugDatabase();
    if (id == noneId()) {
        return RefundLevel(noneId(), QStringLiteral("100%"), QStringLiteral("Pełna odpłatność"));
    }
    return firstRecord<RefundLevel>(db, Sql::refundLevel, {SqlBinding::id(id)}, [](const QSqlQuery& query) {
        return RefundLevel(text(query, 0), text(query, 1), text(query, 2));
    });
}

RefundScope Database::getRefundScope(const QString& id)
{
    const QSqlDatabase db = drugDatabase();
    if (id == noneId()) {
        return RefundScope(
            noneId(),
            QStringLiteral("Refundacja we wszystkich zarejestrowanych wskazaniach (patrz wskazania wg ChPL)."),
            QString());
    }
    return firstRecord<RefundScope>(db, Sql::refundScope, {SqlBinding::id(id)}, [](const QSqlQuery& query) {
        return RefundScope(text(query, 0), text(query, 1), text(query, 2));
    });
}

RefundIndication Database::getRefundIndication(const QString& id)
{
    const QSqlDatabase db = drugDatabase();
    if (id == noneId()) {
        return RefundIndication(noneId(), QStringLiteral("Brak wskazań"));
    }
    return firstRecord<RefundIndication>(db, Sql::refundIndication, {SqlBinding::id(id)}, [](const QSqlQuery& query) {
        return RefundIndication(text(query, 0), text(query, 1));
    });
}

void Database::unregisterConnectionsForTest()
{
    holder() = DatabaseConnection();
    QSqlDatabase::removeDatabase(DatabaseConnection::drugDatabaseName());
    QSqlDatabase::removeDatabase(StatisticsConnection::fileName());
}
