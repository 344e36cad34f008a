#pragma once

#include <QByteArray>
#include <QString>

// Reads one entry of a zip archive file whole.
namespace ZipReader
{
// The entry whose full stored name equals `entryName` ignoring the case of A to Z (an entry inside a folder
// does not match), inflated with its CRC checked. Empty when the archive does not open, the entry is missing,
// damaged or empty.
QByteArray readEntry(const QString& zipPath, const QString& entryName);
} // namespace ZipReader
