#pragma once

class QSqlDatabase;

// The SQL function unicode_lower(text): lower-cases as QString::toLower does, where SQLite's own lower() changes
// the letters A to Z only. NULL stays NULL.
namespace UnicodeLower
{
// Makes the function known to the open SQLite connection `db`, unless it already is. A connection forgets it
// when it closes, so a query that uses it asks for it each time. False when it cannot be registered.
bool ensureRegistered(const QSqlDatabase& db);
} // namespace UnicodeLower
