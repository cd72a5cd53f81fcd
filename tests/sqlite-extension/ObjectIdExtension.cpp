// OBJECT_ID for Debian's SQLite ODBC driver (loaded with LoadExt=...), so
// that statements written for SQL Server can run through the ODBC backend in
// tests: OBJECT_ID('Db.dbo.name') is 1 when the database attached as Db
// holds a table or view of that name, NULL otherwise.
#include <sqlite3ext.h>

#include <string>
#include <vector>

SQLITE_EXTENSION_INIT1

namespace {

std::vector<std::string> nameParts(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else if (c != '[' && c != ']')
            parts.back() += c;
    }
    return parts;
}

bool plainName(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s) {
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

void objectId(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const unsigned char* raw = sqlite3_value_text(argv[0]);
    const std::vector<std::string> parts = nameParts(raw ? reinterpret_cast<const char*>(raw) : "");
    const std::string database = parts.size() == 3 ? parts.front() : "main";
    if (parts.size() > 3 || !plainName(database) || parts.back().empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string sql = "SELECT 1 FROM \"" + database
                            + "\".sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, parts.back().c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            sqlite3_finalize(stmt);
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_result_null(ctx);
}

} // namespace

extern "C" int sqlite3_extension_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    for (int args : {1, 2})
        sqlite3_create_function(db, "OBJECT_ID", args, SQLITE_UTF8, nullptr, objectId, nullptr, nullptr);
    return SQLITE_OK;
}
