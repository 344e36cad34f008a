#include "lookupindexes.h"

#include <atomic>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

static void initIndexesResource()
{
    // The resource lives in a static library, whose registration the linker would otherwise drop.
    Q_INIT_RESOURCE(indexes);
}

namespace
{
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("lookupindexes-%1").arg(++counter);
}

bool createAll(QSqlDatabase& db, const QStringList& statements)
{
    bool allMade = !statements.isEmpty();
    // One transaction, so the file is synced once; a statement that fails leaves the others standing.
    db.transaction();
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qDebug().noquote() << "Lookup index not made:" << query.lastError().text();
            allMade = false;
        }
    }
    return db.commit() && allMade;
}
} // namespace

QStringList Database::Sql::lookupIndexes()
{
    initIndexesResource();
    QFile file(QStringLiteral(":/sql/indexes.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    const QString text = QString::fromUtf8(file.readAll()).remove(comment);
    QStringList statements;
    for (const QString& statement : text.split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty()) {
            statements.append(statement.trimmed());
        }
    }
    return statements;
}

bool Database::createLookupIndexes(const QString& path)
{
    // Opening a missing file would make an empty database in its place.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    const QString name = nextConnectionName();
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            made = createAll(db, Sql::lookupIndexes());
            db.close();
        }
    }
    // Only once the handle and its queries are gone, or Qt warns and keeps the connection.
    QSqlDatabase::removeDatabase(name);
    return made;
}
