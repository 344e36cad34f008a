#include "rawsqlite.h"

#include <sqlite3.h>

#include <QFile>

RawSqlite::RawSqlite(const QString& path)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(m_db);
}

void RawSqlite::bind(sqlite3_stmt* statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.type() == QVariant::LongLong || value.type() == QVariant::Int) {
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
    }
}

QList<QStringList> RawSqlite::rows(const QString& statement, const QVariantList& values)
{
    QList<QStringList> result;
    sqlite3_stmt* prepared = nullptr;
    const QByteArray sql = statement.toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), sql.size(), &prepared, nullptr) != SQLITE_OK) {
        return result;
    }
    bind(prepared, values);
    const int columns = sqlite3_column_count(prepared);
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(prepared, c))));
        }
        result.append(row);
    }
    sqlite3_finalize(prepared);
    return result;
}
