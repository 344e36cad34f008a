#include "tempprogramfolder.h"

#include <atomic>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "db/databaseconnection.h"
#include "db/statisticsconnection.h"
#include "utils/programfolder.h"

namespace
{
QString fixturePath(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : QStringLiteral(HALLMUREK_FIXTURES_DIR "/") + name;
}

// Splits SQL text into statements at the semicolons outside quotes and comments; comments are dropped.
// Trigger bodies (BEGIN ... END with semicolons inside) are not supported.
QStringList splitStatements(const QString& sql)
{
    QStringList statements;
    QString current;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) {
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            current += c;
            ++i;
            while (i < n) {
                current += sql.at(i);
                if (sql.at(i) == close) {
                    // A doubled quote is the quote itself, inside the literal.
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        current += close;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty()) {
                statements.append(current.trimmed());
            }
            current.clear();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (!current.trimmed().isEmpty()) {
        statements.append(current.trimmed());
    }
    return statements;
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tempprogramfolder-%1").arg(++counter);
}

void forgetProgramConnections()
{
    Database::close();
    DatabaseConnection::close(StatisticsConnection::fileName());
    Database::unregisterConnectionsForTest();
}
} // namespace

TempProgramFolder::TempProgramFolder(Schema schema, const QStringList& dataFiles)
{
    forgetProgramConnections();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: ") + m_dir.errorString();
        return;
    }
    ProgramFolder::setPathForTest(m_dir.path());
    if (schema == Schema::None) {
        return;
    }
    const QString schemaFile =
        schema == Schema::Typed ? QStringLiteral("schema-typed.sql") : QStringLiteral("schema-untyped.sql");
    if (!loadFile(schemaFile)) {
        return;
    }
    for (const QString& dataFile : dataFiles) {
        if (!loadFile(dataFile)) {
            return;
        }
    }
}

TempProgramFolder::~TempProgramFolder()
{
    forgetProgramConnections();
    ProgramFolder::setPathForTest(QString());
}

bool TempProgramFolder::isValid() const
{
    return m_dir.isValid() && m_error.isEmpty();
}

QString TempProgramFolder::errorString() const
{
    return m_error;
}

QString TempProgramFolder::path() const
{
    return m_dir.path();
}

QString TempProgramFolder::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TempProgramFolder::drugDatabasePath() const
{
    return filePath(DatabaseConnection::drugDatabaseName());
}

bool TempProgramFolder::execute(const QString& statement, const QVariantList& values)
{
    return run({statement}, values);
}

QList<QVariantList> TempProgramFolder::select(const QString& statement, const QVariantList& values)
{
    QList<QVariantList> rows;
    run({statement}, values, &rows);
    return rows;
}

bool TempProgramFolder::loadFile(const QString& sqlFile)
{
    QFile file(fixturePath(sqlFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!run(splitStatements(QString::fromUtf8(file.readAll())), {})) {
        m_error = file.fileName() + QStringLiteral(": ") + m_error;
        return false;
    }
    return true;
}

bool TempProgramFolder::run(const QStringList& statements, const QVariantList& values, QList<QVariantList>* rows)
{
    const QString name = nextConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(drugDatabasePath());
        if (!db.open()) {
            m_error = drugDatabasePath() + QStringLiteral(": ") + db.lastError().text();
        } else {
            // One transaction: a fixture of hundreds of rows loads in milliseconds.
            db.transaction();
            ok = true;
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                ok = query.prepare(statement);
                for (const QVariant& value : values) {
                    query.addBindValue(value);
                }
                ok = ok && query.exec();
                if (!ok) {
                    m_error = statement + QStringLiteral(": ") + query.lastError().text();
                    break;
                }
                while (rows && query.next()) {
                    QVariantList row;
                    for (int column = 0; column < query.record().count(); ++column) {
                        row.append(query.value(column));
                    }
                    rows->append(row);
                }
            }
            if (ok) {
                db.commit();
            } else {
                db.rollback();
            }
            db.close();
        }
    }
    // The handle and its queries are gone by now, so the connection goes without a warning.
    QSqlDatabase::removeDatabase(name);
    return ok;
}
