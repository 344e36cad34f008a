#pragma once

#include <QString>
#include <QStringList>

namespace Database
{
// Creates the program's lookup indexes, where missing, in the drug database file at `path`, through a connection
// of its own that is gone again when it returns; the trigram indexes of the drug search are made afresh. Meant for
// a file that no connection of the program uses yet: a newly downloaded one before it replaces the old. A file
// without them gives the same answers, in the same order, only slower. All of it is one transaction, so an
// interrupted run leaves the file as it was.
// False when the file does not exist (none is made), cannot be opened or some index could not be made (the
// others are kept: a file that lacks one table still gets the rest; the trigram indexes come all or none).
bool createLookupIndexes(const QString& path);

namespace Sql
{
// The statements of data/indexes.sql, built into the program.
QStringList lookupIndexes();
// The statements of data/trigrams.sql, built into the program.
QStringList trigramIndexes();
} // namespace Sql
} // namespace Database
