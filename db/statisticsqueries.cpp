#include "statisticsqueries.h"

#include <functional>
#include <optional>

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "db/querysupport.h"
#include "db/sqlbinding.h"
#include "db/statisticsconnection.h"

using namespace QuerySupport;

namespace
{
// Rows carried by a post at this moment. Marked under the statistics lock, in the same step that writes or
// takes them, so that no queue pass can take a row between; a row id freed by a delete is unmarked under
// that lock as well, before another insert could be given the same id.
class RowsOnTheirWay final
{
public:
    bool contains(qint64 row) const
    {
        const QMutexLocker locker(&m_mutex);
        return m_rows.contains(row);
    }
    void mark(const QList<qint64>& rows)
    {
        const QMutexLocker locker(&m_mutex);
        for (const qint64 row : rows) {
            m_rows.insert(row);
        }
    }
    void arrive(const QList<qint64>& rows)
    {
        const QMutexLocker locker(&m_mutex);
        for (const qint64 row : rows) {
            m_rows.remove(row);
        }
    }
    void clear()
    {
        const QMutexLocker locker(&m_mutex);
        m_rows.clear();
    }

private:
    mutable QMutex m_mutex;
    QSet<qint64> m_rows;
};

RowsOnTheirWay& rowsOnTheirWay()
{
    static RowsOnTheirWay rows;
    return rows;
}

bool run(QSqlQuery& query, const QString& statement, const QVariantList& values, QSqlError& error)
{
    if (!execute(query, statement, values)) {
        error = query.lastError();
        return false;
    }
    return true;
}

bool run(const QSqlDatabase& db, const QString& statement, QSqlError& error, const QVariantList& values = {})
{
    QSqlQuery query(db);
    return run(query, statement, values, error);
}

bool isBusy(const QSqlError& error)
{
    // SQLITE_BUSY and SQLITE_LOCKED
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

QString causeOf(const QSqlError& error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

using Steps = std::function<bool(const QSqlDatabase& db, QSqlError& error)>;

// Runs the steps as one write transaction, taken at once so that no other writer can come between.
// While another process holds the file, it is tried again until the busy time-out has passed.
bool write(const QSqlDatabase& db, const Steps& steps, QString& cause)
{
    const QDeadlineTimer deadline(StatisticsConnection::busyTimeoutMs);
    for (;;) {
        QSqlError error;
        if (run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) {
            if (steps(db, error) && run(db, QStringLiteral("COMMIT"), error)) {
                return true;
            }
            QSqlError ignored;
            run(db, QStringLiteral("ROLLBACK"), ignored);
        }
        if (!isBusy(error) || deadline.hasExpired()) {
            cause = causeOf(error);
            return false;
        }
        QThread::msleep(20);
    }
}

// The steps as one write transaction under the program's lock. `settle` runs under the same lock when the
// file could be opened, else after the attempt.
bool writeFile(const Steps& steps, QString& cause, const std::function<void(bool written)>& settle = {})
{
    bool written = false;
    bool settled = false;
    StatisticsConnection::run(
        holder(),
        [&](const QSqlDatabase& db) {
            written = write(db, steps, cause);
            if (settle) {
                settle(written);
                settled = true;
            }
        },
        &cause);
    if (settle && !settled) {
        settle(false);
    }
    return written;
}

bool insert(const QSqlDatabase& db, const QString& url, const QString& data, qint64* row, QSqlError& error)
{
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("INSERT INTO json (url, data) VALUES (?, ?)"),
             {SqlBinding::text(url), SqlBinding::text(data)}, error)) {
        return false;
    }
    if (row) {
        *row = query.lastInsertId().toLongLong();
    }
    return true;
}

struct Row
{
    qint64 id = 0;
    QString url;
    QByteArray data;
};

// The oldest row not on its way. It reads past the rows on their way, which are few: at most the
// copies carried by each running post.
bool firstWaiting(const QSqlDatabase& db, std::optional<Row>& found, QSqlError& error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, QStringLiteral("SELECT rowid, url, data FROM json ORDER BY rowid"), {}, error)) {
        return false;
    }
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (!rowsOnTheirWay().contains(id)) {
            found = Row{id, query.value(1).toString(), query.value(2).toString().toUtf8()};
            return true;
        }
    }
    if (query.lastError().isValid()) {
        error = query.lastError();
        return false;
    }
    return true;
}

bool waitingCopies(const QSqlDatabase& db, const QByteArray& data, QList<qint64>& rows, QSqlError& error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, QStringLiteral("SELECT rowid FROM json WHERE data = ? ORDER BY rowid"),
             {SqlBinding::text(QString::fromUtf8(data))}, error)) {
        return false;
    }
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (!rowsOnTheirWay().contains(id)) {
            rows.append(id);
        }
    }
    return true;
}

bool removeRows(const QSqlDatabase& db, const QList<qint64>& rows, QSqlError& error)
{
    for (const qint64 id : rows) {
        if (!run(db, QStringLiteral("DELETE FROM json WHERE rowid = ?"), error, {id})) {
            return false;
        }
    }
    return true;
}

} // namespace

void Database::createStatisticsTable()
{
    QString cause;
    bool usable = false;
    const bool opened = StatisticsConnection::run(
        holder(),
        [&](const QSqlDatabase& db) {
            rowsOnTheirWay().clear();
            QSqlError error;
            // Fails, harmlessly, when the table is there from an earlier run.
            run(db, QStringLiteral("CREATE TABLE json (url TEXT NOT NULL, data TEXT NOT NULL)"), error);
            // A file that takes no report (read-only, not a database, a table of other columns) shows here,
            // with a row written and taken back.
            usable =
                run(db, QStringLiteral("BEGIN IMMEDIATE"), error) && insert(db, QString(), QString(), nullptr, error);
            if (!usable) {
                cause = causeOf(error);
            }
            QSqlError ignored;
            run(db, QStringLiteral("ROLLBACK"), ignored);
        },
        &cause);
    if (!opened || !usable) {
        qWarning().noquote() << "Statistics file cannot be used, usage reports are not kept:" << cause;
    }
}

bool Database::storeStatistics(const QString& url, const QString& data)
{
    qDebug("storeStatistics");
    QString cause;
    const bool stored = writeFile(
        [&](const QSqlDatabase& db, QSqlError& error) { return insert(db, url, data, nullptr, error); }, cause);
    if (!stored) {
        qWarning().noquote() << "Usage report lost:" << cause;
    }
    return stored;
}

StoredStatistic Database::storeSendingStatistics(const QString& url, const QString& data)
{
    qDebug("storeStatistics");
    StoredStatistic sending{url, data.toUtf8()};
    QString cause;
    qint64 row = 0;
    writeFile([&](const QSqlDatabase& db, QSqlError& error) { return insert(db, url, data, &row, error); }, cause,
              [&](bool written) {
                  if (written) {
                      sending.rows = {row};
                      rowsOnTheirWay().mark(sending.rows);
                  }
              });
    if (sending.rows.isEmpty()) {
        // Not lost yet: the post goes ahead, and a failed one is stored once more.
        qDebug().noquote() << "Usage report not stored before posting:" << cause;
    }
    return sending;
}

bool Database::isStatisticsEmpty()
{
    bool empty = true;
    StatisticsConnection::run(holder(), [&](const QSqlDatabase& db) {
        std::optional<Row> first;
        QSqlError error;
        if (firstWaiting(db, first, error)) {
            empty = !first;
        }
    });
    return empty;
}

StoredStatistic Database::takeStatistics()
{
    StoredStatistic taken;
    QString cause;
    bool failed = false;
    const bool opened = StatisticsConnection::run(
        holder(),
        [&](const QSqlDatabase& db) {
            std::optional<Row> first;
            QSqlError error;
            QList<qint64> rows;
            // Identical reports queued several times go out once, and leave together.
            if (!firstWaiting(db, first, error) || (first && !waitingCopies(db, first->data, rows, error))) {
                failed = true;
                cause = causeOf(error);
                return;
            }
            if (!first) {
                return;
            }
            if (!rows.contains(first->id)) {
                rows.prepend(first->id);
            }
            rowsOnTheirWay().mark(rows);
            taken = {first->url, first->data, rows};
        },
        &cause);
    if (!opened || failed) {
        qWarning().noquote() << "Queued usage report not taken:" << cause;
    }
    return taken;
}

void Database::removeStatistics(const StoredStatistic& sent)
{
    if (sent.rows.isEmpty()) {
        return;
    }
    QString cause;
    const bool removed =
        writeFile([&](const QSqlDatabase& db, QSqlError& error) { return removeRows(db, sent.rows, error); }, cause,
                  [&](bool) { rowsOnTheirWay().arrive(sent.rows); });
    if (!removed) {
        // It stays in the file and is sent once more: a report is rather sent twice than lost.
        qWarning().noquote() << "Sent usage report not removed from the queue:" << cause;
    }
}

void Database::requeueStatistics(const StoredStatistic& refused)
{
    if (refused.rows.isEmpty()) {
        return;
    }
    // Copied behind every other report before its rows go, in one transaction: a report refused again and
    // again does not hold up the others, and is never out of the file.
    const auto moveToTheEnd = [&](const QSqlDatabase& db, QSqlError& error) {
        return run(db, QStringLiteral("INSERT INTO json (url, data) SELECT url, data FROM json WHERE rowid = ?"), error,
                   {refused.rows.first()}) &&
               removeRows(db, refused.rows, error);
    };
    QString cause;
    if (!writeFile(moveToTheEnd, cause, [&](bool) { rowsOnTheirWay().arrive(refused.rows); })) {
        // Its rows stay where they were, waiting.
        qDebug().noquote() << "Usage report not moved to the end of the queue:" << cause;
    }
}
