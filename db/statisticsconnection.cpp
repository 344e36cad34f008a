#include "statisticsconnection.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QThread>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "db/guithread.h"

namespace
{
// Unregisters a worker's connection when the call ends, on every path.
class Registration final
{
public:
    explicit Registration(const QString& name)
        : m_name(name)
    {
    }
    ~Registration()
    {
        QSqlDatabase::removeDatabase(m_name);
    }
    Q_DISABLE_COPY_MOVE(Registration)

private:
    QString m_name;
};

QString threadConnectionName()
{
    const auto threadId = reinterpret_cast<quintptr>(QThread::currentThreadId());
    return StatisticsConnection::fileName() + QLatin1Char('@') + QString::number(threadId, 16);
}

QMutex& fileLock()
{
    static QMutex lock;
    return lock;
}

bool runWith(const QSqlDatabase& db, const StatisticsConnection::Work& work, QString* failure)
{
    if (!db.isOpen()) {
        QDebug debug = qDebug();
        debugDatabaseClosed(debug);
        if (failure) {
            const QString reason = db.lastError().text().trimmed();
            *failure = reason.isEmpty() ? QStringLiteral("the file cannot be opened") : reason;
        }
        return false;
    }
    work(db);
    return true;
}
} // namespace

QString StatisticsConnection::fileName()
{
    return QStringLiteral("statistics.sqlite3");
}

bool StatisticsConnection::run(DatabaseConnection& shared, const Work& work, QString* failure)
{
    const QMutexLocker locker(&fileLock());
    if (isGuiThread()) {
        return runWith(shared.database(fileName()), work, failure);
    }
    // Declared before the handle, so the handle is gone when the registration is removed.
    const QString name = threadConnectionName();
    const Registration registration(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(DatabaseConnection::filePath(fileName()));
    db.setConnectOptions(DatabaseConnection::connectOptions(fileName()));
    if (db.isValid()) {
        db.open();
    }
    const bool ran = runWith(db, work, failure);
    db.close();
    return ran;
}
