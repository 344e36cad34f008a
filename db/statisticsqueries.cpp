#include "statisticsqueries.h"

#include <QDebug>
#include <QSqlQuery>

#include "db/querysupport.h"
#include "db/sqlbinding.h"
#include "db/statisticsconnection.h"

using namespace QuerySupport;

namespace
{
bool runStatement(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    return query.exec(statement);
}
} // namespace

void Database::createStatisticsTable()
{
    StatisticsConnection::run(holder(), [](const QSqlDatabase& db) {
        // Fails, harmlessly, when the table is there from an earlier run.
        runStatement(db, QStringLiteral("CREATE TABLE json (url TEXT NOT NULL, data TEXT NOT NULL)"));
    });
}

void Database::storeStatistics(const QString& url, const QString& data)
{
    // Never the report itself: it carries the installation key.
    qDebug("storeStatistics");
    StatisticsConnection::run(holder(), [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        execute(query, QStringLiteral("INSERT INTO json (url, data) VALUES (?, ?)"),
                {SqlBinding::text(url), SqlBinding::text(data)});
    });
}

bool Database::isStatisticsEmpty()
{
    bool empty = true;
    StatisticsConnection::run(holder(), [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM json")) && query.next()) {
            empty = query.value(0).toLongLong() == 0;
        }
    });
    return empty;
}

StoredStatistic Database::takeStatistics()
{
    StoredStatistic taken;
    StatisticsConnection::run(holder(), [&](const QSqlDatabase& db) {
        // One write transaction from the start: a worker's insert can then not fall between the read and
        // the delete, and the read is finished before the delete asks for the write lock.
        if (!runStatement(db, QStringLiteral("BEGIN IMMEDIATE"))) {
            return;
        }
        StoredStatistic first;
        {
            QSqlQuery read(db);
            if (read.exec(QStringLiteral("SELECT url, data FROM json ORDER BY rowid LIMIT 1")) && read.next()) {
                first = {read.value(0).toString(), read.value(1).toString().toUtf8()};
            }
        }
        QSqlQuery remove(db);
        const bool removed = execute(remove, QStringLiteral("DELETE FROM json WHERE data = ?"),
                                     {SqlBinding::text(QString::fromUtf8(first.data))});
        // A report still queued must not also be handed out, or it would be posted twice.
        if (!removed || !runStatement(db, QStringLiteral("COMMIT"))) {
            runStatement(db, QStringLiteral("ROLLBACK"));
            return;
        }
        taken = first;
    });
    return taken;
}
