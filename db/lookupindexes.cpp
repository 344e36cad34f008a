#include "lookupindexes.h"

#include <algorithm>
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

bool run(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qDebug().noquote() << "Lookup index not made:" << query.lastError().text();
        return false;
    }
    return true;
}

// A statement that fails leaves the others standing.
bool createEach(QSqlDatabase& db, const QStringList& statements)
{
    bool allMade = !statements.isEmpty();
    for (const QString& statement : statements) {
        allMade = run(db, statement) && allMade;
    }
    return allMade;
}

// The search reads the trigram indexes together, so a failure undoes every one of them.
bool createTogether(QSqlDatabase& db, const QStringList& statements)
{
    // A trigram index over a missing table fails only when it is filled, and once rolled back, SQLite still fails
    // the commit of the whole transaction; so the columns are looked for first.
    if (statements.isEmpty() || !run(db, QStringLiteral("SELECT name FROM v LIMIT 0")) ||
        !run(db, QStringLiteral("SELECT ekd FROM ve LIMIT 0")) || !run(db, QStringLiteral("SAVEPOINT trigrams"))) {
        return false;
    }
    const bool made = std::all_of(statements.cbegin(), statements.cend(),
                                  [&](const QString& statement) { return run(db, statement); });
    if (!made) {
        run(db, QStringLiteral("ROLLBACK TO trigrams"));
    }
    return run(db, QStringLiteral("RELEASE trigrams")) && made;
}

bool createAll(QSqlDatabase& db)
{
    // One transaction: the file is synced once, and an interrupted run leaves no half-made index behind.
    if (!db.transaction()) {
        return false;
    }
    const bool indexesMade = createEach(db, Database::Sql::lookupIndexes());
    const bool trigramsMade = createTogether(db, Database::Sql::trigramIndexes());
    return db.commit() && indexesMade && trigramsMade;
}

QStringList statementsOf(const QString& resource)
{
    initIndexesResource();
    QFile file(resource);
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
} // namespace

QStringList Database::Sql::lookupIndexes()
{
    return statementsOf(QStringLiteral(":/sql/indexes.sql"));
}

QStringList Database::Sql::trigramIndexes()
{
    return statementsOf(QStringLiteral(":/sql/trigrams.sql"));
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
            made = createAll(db);
            db.close();
        }
    }
    // Only once the handle and its queries are gone, or Qt warns and keeps the connection.
    QSqlDatabase::removeDatabase(name);
    return made;
}
