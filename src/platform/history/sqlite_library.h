// The functions of SQLite that the history calls, found in the library at the
// first decision (shared_library.h) rather than linked: the program starts
// without it, and a host that lacks it plays on without a history. The
// header gives the types and the constants; each function keeps the name
// SQLite gives it, without its prefix.
#pragma once

#include <sqlite3.h>

#include <optional>

namespace twentyone::platform {

struct SqliteLibrary {
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_free) free = nullptr;
    decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_text) column_text = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_system_errno) system_errno = nullptr;
    decltype(&::sqlite3_extended_errcode) extended_errcode = nullptr;
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&::sqlite3_bind_int) bind_int = nullptr;
    decltype(&::sqlite3_bind_null) bind_null = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_bind_text) bind_text = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
    decltype(&::sqlite3_close_v2) close_v2 = nullptr;
    decltype(&::sqlite3_db_filename) db_filename = nullptr;
};

// SQLite as "libsqlite3.so.0", else "libsqlite3.so"; nothing when neither
// loads or one of the functions is missing.
std::optional<SqliteLibrary> loadSqliteLibrary();

}  // namespace twentyone::platform
