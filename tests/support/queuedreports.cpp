#include "queuedreports.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "db/databaseconnection.h"
#include "db/statisticsconnection.h"

namespace
{
void withFile(const QString& filePath, const std::function<void(const QSqlDatabase&)>& work)
{
    const QString name = QStringLiteral("queuedreports-reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath.isEmpty() ? DatabaseConnection::filePath(StatisticsConnection::fileName())
                                              : filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            work(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

QList<StoredStatistic> queuedReports(const QString& filePath)
{
    QList<StoredStatistic> rows;
    withFile(filePath, [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT url, data, rowid FROM json ORDER BY rowid"))) {
            while (query.next()) {
                rows.append(
                    {query.value(0).toString(), query.value(1).toString().toUtf8(), {query.value(2).toLongLong()}});
            }
        }
    });
    return rows;
}

QList<QByteArray> queuedBodies(const QString& filePath)
{
    QList<QByteArray> bodies;
    for (const StoredStatistic& row : queuedReports(filePath)) {
        bodies.append(row.data);
    }
    return bodies;
}

bool addQueuedReports(const QString& filePath, const QList<StoredStatistic>& reports)
{
    bool added = false;
    withFile(filePath, [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS json (url TEXT NOT NULL, data TEXT NOT NULL)"));
        added = true;
        for (const StoredStatistic& report : reports) {
            query.prepare(QStringLiteral("INSERT INTO json (url, data) VALUES (?, ?)"));
            query.addBindValue(report.url);
            query.addBindValue(QString::fromUtf8(report.data));
            added = query.exec() && added;
        }
    });
    return added;
}

QString integrityCheck(const QString& filePath)
{
    QString result = QStringLiteral("file cannot be opened");
    withFile(filePath, [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        result = query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() ? query.value(0).toString()
                                                                                      : QStringLiteral("check failed");
    });
    return result;
}

QStringList workerStatisticsConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.removeAll(StatisticsConnection::fileName());
    names.removeAll(DatabaseConnection::drugDatabaseName());
    return names;
}

bool makeBrokenStatisticsFile(const QString& folder, const QString& kind)
{
    const QString path = QDir(folder).filePath(StatisticsConnection::fileName());
    if (kind == QLatin1String("directory")) {
        return QDir(folder).mkdir(StatisticsConnection::fileName());
    }
    if (kind == QLatin1String("not a database")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray("To nie jest baza danych.\n").repeated(200)) > 0;
    }
    bool made = false;
    withFile(path, [&](const QSqlDatabase& db) {
        QSqlQuery query(db);
        made = query.exec(kind == QLatin1String("other columns")
                              ? QStringLiteral("CREATE TABLE json (id INTEGER PRIMARY KEY, payload BLOB)")
                              : QStringLiteral("CREATE TABLE json (url TEXT NOT NULL, data TEXT NOT NULL)"));
    });
    if (!made || kind != QLatin1String("read-only")) {
        return made && kind == QLatin1String("other columns");
    }
    // A write version above 2 in the header makes SQLite open the file read-only, for root too, whom a
    // file mode does not stop.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write(QByteArray(1, '\3')) != 1) {
        return false;
    }
    file.close();
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}
