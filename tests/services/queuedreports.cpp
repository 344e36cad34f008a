#include "queuedreports.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "db/databaseconnection.h"
#include "db/statisticsconnection.h"

QList<StoredStatistic> queuedReports()
{
    const QString name = QStringLiteral("queuedreports-reader");
    QList<StoredStatistic> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DatabaseConnection::filePath(StatisticsConnection::fileName()));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT url, data FROM json ORDER BY rowid"))) {
                while (query.next()) {
                    rows.append({query.value(0).toString(), query.value(1).toString().toUtf8()});
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QList<QByteArray> queuedBodies()
{
    QList<QByteArray> bodies;
    for (const StoredStatistic& row : queuedReports()) {
        bodies.append(row.data);
    }
    return bodies;
}

QStringList workerStatisticsConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.removeAll(StatisticsConnection::fileName());
    names.removeAll(DatabaseConnection::drugDatabaseName());
    return names;
}
