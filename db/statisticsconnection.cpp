#include "statisticsconnection.h"

#include <QDebug>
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

bool runWith(const QSqlDatabase& db, const StatisticsConnection::Work& work)
{
    if (!db.isOpen()) {
        QDebug debug = qDebug();
        debugDatabaseClosed(debug);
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

bool StatisticsConnection::run(DatabaseConnection& shared, const Work& work)
{
    if (isGuiThread()) {
        return runWith(shared.database(fileName()), work);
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
    const bool ran = runWith(db, work);
    db.close();
    return ran;
}
