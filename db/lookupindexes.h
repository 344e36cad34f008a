#pragma once

#include <QString>
#include <QStringList>

namespace Database
{
// Creates the program's lookup indexes, where missing, in the drug database file at `path`, through a connection
// of its own that is gone again when it returns. Meant for a file that no connection of the program uses yet:
// a newly downloaded one before it replaces the old. A file without them works the same, only slower.
// False when the file does not exist (none is made), cannot be opened or some index could not be made (the
// others are kept: a file that lacks one table still gets the rest).
bool createLookupIndexes(const QString& path);

namespace Sql
{
// The statements of data/indexes.sql, built into the program.
QStringList lookupIndexes();
} // namespace Sql
} // namespace Database
