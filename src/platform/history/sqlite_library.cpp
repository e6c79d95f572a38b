#include "platform/history/sqlite_library.h"

#include "platform/shared_library.h"

namespace twentyone::platform {

std::optional<SqliteLibrary> loadSqliteLibrary() {
    const std::optional<SharedLibrary> library = SharedLibrary::open({"libsqlite3.so.0", "libsqlite3.so"});
    if (!library) return std::nullopt;
    SqliteLibrary sql;
    const bool complete =
        library->find(sql.exec, "sqlite3_exec") && library->find(sql.errmsg, "sqlite3_errmsg") &&
        library->find(sql.free, "sqlite3_free") && library->find(sql.prepare_v2, "sqlite3_prepare_v2") &&
        library->find(sql.step, "sqlite3_step") && library->find(sql.column_int64, "sqlite3_column_int64") &&
        library->find(sql.column_text, "sqlite3_column_text") &&
        library->find(sql.finalize, "sqlite3_finalize") &&
        library->find(sql.system_errno, "sqlite3_system_errno") &&
        library->find(sql.extended_errcode, "sqlite3_extended_errcode") &&
        library->find(sql.open_v2, "sqlite3_open_v2") &&
        library->find(sql.busy_timeout, "sqlite3_busy_timeout") &&
        library->find(sql.bind_int64, "sqlite3_bind_int64") &&
        library->find(sql.bind_int, "sqlite3_bind_int") &&
        library->find(sql.bind_null, "sqlite3_bind_null") &&
        library->find(sql.column_type, "sqlite3_column_type") &&
        library->find(sql.bind_text, "sqlite3_bind_text") && library->find(sql.reset, "sqlite3_reset") &&
        library->find(sql.last_insert_rowid, "sqlite3_last_insert_rowid") &&
        library->find(sql.close_v2, "sqlite3_close_v2") &&
        library->find(sql.db_filename, "sqlite3_db_filename");
    if (!complete) return std::nullopt;
    return sql;
}

}  // namespace twentyone::platform
