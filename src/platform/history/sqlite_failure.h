// Why a statement on the history failed, taken from the connection at the
// moment it failed (a later ROLLBACK would put its own text in its place),
// and said as the cause a user can act on: no room on the disk, the file
// size limit, too many open files, a damaged file, a lock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/history/sqlite_library.h"

namespace twentyone::platform {

// The reason given when another run holds the lock past the busy timeout.
inline constexpr std::string_view lockedOutReason = "it is locked by another program";

struct SqliteFailure {
    int code = 0;         // SQLite's extended result code
    int systemError = 0;  // the errno of the system call that failed, 0 when none
    std::string message;  // SQLite's own text
};

// What the connection says of the call that just failed (a null connection:
// SQLite had no memory for one).
SqliteFailure failureOf(const SqliteLibrary& sql, sqlite3* database);

bool isBusy(int code);
// SQLite found the file malformed, or not a database at all.
bool isDamaged(int code);

// The reason for the history's one line. folder is the one the file is in:
// a full disk is told from the file size limit by the room left there.
std::string describeFailure(const SqliteFailure& failure, const std::filesystem::path& folder);

}  // namespace twentyone::platform
