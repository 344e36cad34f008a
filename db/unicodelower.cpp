#include "unicodelower.h"

#include <sqlite3.h>

#include <QDebug>
#include <QString>

#include "db/sqlitehandle.h"

namespace
{
void unicodeLower(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Registered as UTF-16, so SQLite hands the text over in native byte order without converting it.
    const void* text = sqlite3_value_text16(value);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const int length = sqlite3_value_bytes16(value) / static_cast<int>(sizeof(QChar));
    const QString lowered = QString(static_cast<const QChar*>(text), length).toLower();
    sqlite3_result_text16(context, lowered.utf16(), lowered.size() * static_cast<int>(sizeof(QChar)), SQLITE_TRANSIENT);
}

bool isRegistered(sqlite3* handle)
{
    sqlite3_stmt* statement = nullptr;
    const bool known = sqlite3_prepare_v2(handle, "SELECT unicode_lower('')", -1, &statement, nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);
    return known;
}
} // namespace

bool UnicodeLower::ensureRegistered(const QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle::of(db);
    if (handle == nullptr) {
        qWarning() << "Cannot register unicode_lower: not an open SQLite connection";
        return false;
    }
    // Registering again would expire every prepared statement of the connection, and fails while one is being
    // stepped; so only a connection that does not know the function yet gets it.
    if (isRegistered(handle)) {
        return true;
    }
    const int result = sqlite3_create_function_v2(handle, "unicode_lower", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                                  nullptr, &unicodeLower, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        qWarning().noquote() << "Cannot register unicode_lower:" << sqlite3_errmsg(handle);
        return false;
    }
    return true;
}
