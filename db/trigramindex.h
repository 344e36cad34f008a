#pragma once

class QSqlDatabase;
class QString;

// Whether the drug search may read the trigram indexes of a connection's file.
namespace TrigramIndex
{
// True when the file holds the trigram indexes and they were built for the rows its tables hold now. Checked once
// per open connection; indexes that are there but do not fit log one warning, a file without any logs nothing.
bool isUsable(const QSqlDatabase& db);
// After a statement reading them failed: the connection searches without them until it is opened again.
void setUnusable(const QSqlDatabase& db, const QString& reason);
} // namespace TrigramIndex
