#include "querysupport.h"

#include <limits>

#include <QDebug>

#include "db/database.h"
#include "db/databaseconnection.h"

namespace
{
DatabaseConnection g_connection;
} // namespace

DatabaseConnection& QuerySupport::holder()
{
    return g_connection;
}

QSqlDatabase QuerySupport::drugDatabase()
{
    return g_connection.database();
}

bool QuerySupport::isUsable(const QSqlDatabase& db)
{
    if (db.isOpen()) {
        return true;
    }
    QDebug debug = qDebug();
    debugDatabaseClosed(debug);
    return false;
}

bool QuerySupport::execute(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (!query.prepare(statement)) {
        return false;
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    return query.exec();
}

QString QuerySupport::text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

int QuerySupport::integer(const QSqlQuery& query, int column)
{
    bool whole = false;
    const qlonglong number = query.value(column).toString().toLongLong(&whole);
    if (!whole || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(number);
}
