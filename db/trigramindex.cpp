#include "trigramindex.h"

#include <sqlite3.h>

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "db/sqlitehandle.h"

namespace
{
// Per open SQLite connection: may the search read its trigram indexes.
struct Verdicts
{
    QMutex mutex;
    QHash<sqlite3*, bool> usable;
};

// Never destroyed: connections still close, and call forget(), while the statics of the program are destroyed.
Verdicts& verdicts()
{
    static Verdicts* const instance = new Verdicts;
    return *instance;
}

const char* const markerName = "hallmurek_trigram_checked";

void forget(void* handle)
{
    const QMutexLocker lock(&verdicts().mutex);
    verdicts().usable.remove(static_cast<sqlite3*>(handle));
}

void marker(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** /*arguments*/)
{
    sqlite3_result_null(context);
}

const QString present =
    QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                   " AND name IN ('hallmurek_v_name_trigram', 'hallmurek_ve_ekd_trigram', 'hallmurek_trigram_source')");

// Rows added or removed since the indexes were built change the count or the last rowid.
const QString fitsRows = QStringLiteral(
    "SELECT (SELECT row_count FROM hallmurek_trigram_source WHERE content = 'v') IS (SELECT count(*) FROM v)"
    " AND (SELECT last_rowid FROM hallmurek_trigram_source WHERE content = 'v') IS (SELECT max(rowid) FROM v)"
    " AND (SELECT row_count FROM hallmurek_trigram_source WHERE content = 've') IS (SELECT count(*) FROM ve)"
    " AND (SELECT last_rowid FROM hallmurek_trigram_source WHERE content = 've')"
    " IS (SELECT max(rowid) FROM ve)");

void warnSearchingWithout(const QString& reason)
{
    qWarning().noquote() << "Drug search without its trigram index:" << reason;
}

bool check(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(present) || !query.next()) {
        warnSearchingWithout(query.lastError().text());
        return false;
    }
    const int tables = query.value(0).toInt();
    if (tables == 0) {
        // A file whose lookup indexes are not made yet.
        return false;
    }
    if (tables != 3) {
        warnSearchingWithout(QStringLiteral("some of its tables are missing"));
        return false;
    }
    if (!query.exec(fitsRows) || !query.next()) {
        warnSearchingWithout(query.lastError().text());
        return false;
    }
    if (query.value(0).toInt() != 1) {
        warnSearchingWithout(QStringLiteral("it was built for other rows"));
        return false;
    }
    return true;
}
} // namespace

bool TrigramIndex::isUsable(const QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle::of(db);
    if (handle == nullptr) {
        return false;
    }
    {
        const QMutexLocker lock(&verdicts().mutex);
        const auto known = verdicts().usable.constFind(handle);
        if (known != verdicts().usable.constEnd()) {
            return known.value();
        }
    }
    const bool usable = check(db);
    // The verdict lives as long as the connection: SQLite drops the marker function when the connection closes, and
    // the verdict with it, so a later connection at the same address is checked afresh. Without the marker the
    // verdict is not kept and the next search checks again.
    if (sqlite3_create_function_v2(handle, markerName, 0, SQLITE_UTF8, handle, &marker, nullptr, nullptr, &forget) ==
        SQLITE_OK) {
        const QMutexLocker lock(&verdicts().mutex);
        verdicts().usable.insert(handle, usable);
    }
    return usable;
}

void TrigramIndex::setUnusable(const QSqlDatabase& db, const QString& reason)
{
    warnSearchingWithout(reason);
    sqlite3* handle = SqliteHandle::of(db);
    const QMutexLocker lock(&verdicts().mutex);
    const auto known = verdicts().usable.find(handle);
    if (known != verdicts().usable.end()) {
        known.value() = false;
    }
}
