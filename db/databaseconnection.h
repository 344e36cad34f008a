#pragma once

#include <QSqlDatabase>
#include <QString>

// Registers, opens and hands out the named SQLite connections of the program folder. The connections live in
// Qt's registry, so every holder that asks for a name gets the same connection.
class DatabaseConnection final
{
public:
    DatabaseConnection() = default;

    // The connection name and file name of the drug database.
    static QString drugDatabaseName();
    // The file `name` in the program folder, the database name of the connection `name`.
    static QString filePath(const QString& name);
    // Driver options set on the connection `name` before it opens.
    static QString connectOptions(const QString& name);

    void open(const QString& name);
    QSqlDatabase database(const QString& name);
    QSqlDatabase database();
    static void close(const QString& name);
    // While held, database(name) hands out the closed connection of `name` instead of opening it.
    static void setHeld(const QString& name, bool held);
    static bool isHeld(const QString& name);

private:
    QSqlDatabase m_database;
};
