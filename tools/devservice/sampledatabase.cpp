#include "sampledatabase.h"

#include <memory>

#include <sqlite3.h>

#include <QFile>
#include <QStringList>

#include "support/zipmaker.h"

namespace
{
struct Sqlite3Closer
{
    void operator()(sqlite3* db) const
    {
        sqlite3_close(db);
    }
};
using Sqlite3Handle = std::unique_ptr<sqlite3, Sqlite3Closer>;

// In the order the run script loads them: the lookup and trigram indexes after the content, which the newer
// database's own products join.
QStringList sqlFiles(bool newer)
{
    QStringList names{QStringLiteral("schema.sql"), QStringLiteral("sample.sql")};
    if (newer) {
        names.append(QStringLiteral("newer.sql"));
    }
    return names + QStringList{QStringLiteral("indexes.sql"), QStringLiteral("trigrams.sql")};
}
} // namespace

const QString SampleDatabase::fileName = QStringLiteral("dorvalo_halmurek_desktop.sqlite3");

SampleDatabase::SampleDatabase(const QString& folder)
    : m_folder(folder)
{
}

QString SampleDatabase::databasePath() const
{
    return m_folder + QLatin1Char('/') + fileName;
}

bool SampleDatabase::build(const QString& sqlFolder, bool newer)
{
    QFile::remove(databasePath());
    QByteArray sql;
    for (const QString& name : sqlFiles(newer)) {
        QFile file(sqlFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("cannot read ") + file.fileName();
            return false;
        }
        sql += file.readAll() + '\n';
    }
    return execute(sql) && readVersions();
}

bool SampleDatabase::execute(const QByteArray& sql)
{
    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Sqlite3Handle db(opened);
    if (openResult != SQLITE_OK) {
        m_error = QStringLiteral("cannot open ") + databasePath();
        return false;
    }
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = QString::fromUtf8(message);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SampleDatabase::readVersions()
{
    sqlite3* opened = nullptr;
    const int openResult =
        sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    Sqlite3Handle db(opened);
    sqlite3_stmt* statement = nullptr;
    if (openResult != SQLITE_OK ||
        sqlite3_prepare_v2(db.get(), "SELECT key, val FROM cfg", -1, &statement, nullptr) != SQLITE_OK) {
        m_error = QStringLiteral("cannot read the versions of ") + databasePath();
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QByteArray key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        if (key == "data_version") {
            m_dataVersion = value.toLongLong();
        } else if (key == "list_date") {
            m_listDate = QDate::fromString(value, Qt::ISODate);
        }
    }
    sqlite3_finalize(statement);
    return true;
}

qint64 SampleDatabase::dataVersion() const
{
    return m_dataVersion;
}

QDate SampleDatabase::listDate() const
{
    return m_listDate;
}

bool SampleDatabase::setVersions(qint64 dataVersion, const QDate& listDate)
{
    // Both values are numbers and dates made here, never outside input.
    const QByteArray sql = "UPDATE cfg SET val = '" + QByteArray::number(dataVersion) +
                           "' WHERE key = 'data_version'; UPDATE cfg SET val = '" +
                           listDate.toString(Qt::ISODate).toLatin1() + "' WHERE key = 'list_date';";
    return execute(sql) && readVersions();
}

QByteArray SampleDatabase::archive()
{
    QFile file(databasePath());
    const QByteArray archive =
        file.open(QIODevice::ReadOnly) ? ZipMaker::make({{fileName, file.readAll()}}) : QByteArray();
    if (archive.isEmpty()) {
        m_error = QStringLiteral("cannot zip ") + databasePath();
    }
    return archive;
}

QString SampleDatabase::errorString() const
{
    return m_error;
}
