#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The sample drug database, built from the project's SQL files as the run script builds it, carrying the
// versions the service announces, and zipped as the database service ships it.
class SampleDatabase final
{
public:
    static const QString fileName;

    // Works in `folder`, which must exist and outlive the object.
    explicit SampleDatabase(const QString& folder);

    // With `newer`, the products of newer.sql join the sample's.
    bool build(const QString& sqlFolder, bool newer = false);
    qint64 dataVersion() const;
    QDate listDate() const;
    bool setVersions(qint64 dataVersion, const QDate& listDate);
    // The zip archive holding the database as its one entry; empty on failure.
    QByteArray archive();
    QString errorString() const;

private:
    QString databasePath() const;
    bool execute(const QByteArray& sql);
    bool readVersions();

    QString m_folder;
    qint64 m_dataVersion = 0;
    QDate m_listDate;
    QString m_error;
};
