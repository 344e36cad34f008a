#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// A temporary program folder holding a drug database built from SQL files, pointed at by ProgramFolder while it
// lives. It starts and ends with no database connection registered, so each test opens its files afresh.
class TempProgramFolder final
{
public:
    enum class Schema
    {
        // No drug-database file at all.
        None,
        // tests/fixtures/schema-typed.sql, the schema of data/schema.sql.
        Typed,
        // tests/fixtures/schema-untyped.sql: no declared type on id columns.
        Untyped
    };

    // Data files are loaded in order after the schema; a relative name is taken from tests/fixtures.
    explicit TempProgramFolder(Schema schema = Schema::Typed, const QStringList& dataFiles = {});
    ~TempProgramFolder();
    Q_DISABLE_COPY_MOVE(TempProgramFolder)

    // False once making the folder, the database or a later statement failed; errorString() tells why.
    bool isValid() const;
    QString errorString() const;

    QString path() const;
    QString filePath(const QString& name) const;
    QString drugDatabasePath() const;

    // Run on the drug database (made when missing) through a connection of their own, which is gone again when
    // they return. On failure errorString() names the statement.
    bool execute(const QString& statement, const QVariantList& values = {});
    // The rows of a query, each column as stored; empty on failure.
    QList<QVariantList> select(const QString& statement, const QVariantList& values = {});
    // A file of statements; a relative name is taken from tests/fixtures.
    bool loadFile(const QString& sqlFile);

private:
    bool run(const QStringList& statements, const QVariantList& values, QList<QVariantList>* rows = nullptr);

    QTemporaryDir m_dir;
    QString m_error;
};

Q_DECLARE_METATYPE(TempProgramFolder::Schema)
