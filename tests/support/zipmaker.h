#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives made at test time, as the database service would send them.
namespace ZipMaker
{
struct Entry
{
    QString name;
    QByteArray bytes;
    // Stored without compression, so that the entry's bytes can be found (and damaged) in the archive.
    bool stored = false;
};

// Empty when libzip fails.
QByteArray make(const QList<Entry>& entries);
// The archive with one byte of a stored entry's data changed, so that its CRC no longer matches.
QByteArray withDamagedEntry(QByteArray archive, const QByteArray& entryBytes);
} // namespace ZipMaker
