#include "databaseconnection.h"

#include <cstdlib>

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

#include "db/guithread.h"
#include "db/statisticsconnection.h"
#include "utils/programfolder.h"

namespace
{
// Asked by every thread that opens a connection.
QMutex g_heldMutex;
QStringList g_heldNames;

int userTableCount(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) ||
        !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}
} // namespace

QString DatabaseConnection::drugDatabaseName()
{
    return QStringLiteral("dorvalo_halmurek_desktop.sqlite3");
}

QString DatabaseConnection::connectOptions(const QString& name)
{
    // The statistics file is written by several threads; a writer waits for the others this long.
    return name == StatisticsConnection::fileName()
               ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(StatisticsConnection::busyTimeoutMs)
               : QString();
}

QString DatabaseConnection::filePath(const QString& name)
{
    return ProgramFolder::path() + QLatin1Char('/') + name;
}

void DatabaseConnection::open(const QString& name)
{
    // Replaces an earlier registration of the name; this holder lets go of its handle first, so that the
    // removal does not find it still in use.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    m_database.setDatabaseName(filePath(name));
    m_database.setConnectOptions(connectOptions(name));
    if (!m_database.isValid()) {
        return;
    }
    if (!m_database.open()) {
        // Only the drug database is vital: without the statistics file reports are still posted.
        if (isGuiThread() && name == drugDatabaseName()) {
            // Without its database the program cannot run. Every log line is already written whole, and
            // exit() would run static destructors under the live application object, so leave at once.
            std::_Exit(1);
        }
        // Its callers find the connection closed and lose only their own operation.
        return;
    }
    qDebug().noquote() << (QStringLiteral("Database error ") + m_database.lastError().text()).trimmed();
    qDebug().noquote().nospace() << "Table count: " << userTableCount(m_database);
    qDebug().noquote().nospace() << "Database path: " << m_database.databaseName();
}

QSqlDatabase DatabaseConnection::database(const QString& name)
{
    if (isHeld(name)) {
        return QSqlDatabase::database(name, false);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid() && !db.isOpen()) {
            db.open();
        }
        if (db.isValid() && db.isOpen()) {
            return db;
        }
    }
    open(name);
    // open() has just tried to open it; a second attempt would only fail the same way.
    return QSqlDatabase::database(name, false);
}

QSqlDatabase DatabaseConnection::database()
{
    return database(drugDatabaseName());
}

void DatabaseConnection::close(const QString& name)
{
    QSqlDatabase::database(name, false).close();
}

void DatabaseConnection::setHeld(const QString& name, bool held)
{
    const QMutexLocker lock(&g_heldMutex);
    g_heldNames.removeAll(name);
    if (held) {
        g_heldNames.append(name);
    }
}

bool DatabaseConnection::isHeld(const QString& name)
{
    const QMutexLocker lock(&g_heldMutex);
    return g_heldNames.contains(name);
}
