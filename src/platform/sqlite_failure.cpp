#include "platform/sqlite_failure.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace twentyone::platform {

namespace {

// Less than this free in the folder's file system is a full disk.
constexpr unsigned long long nearlyFullBytes = 1 << 20;

const char* const noRoomOnDisk = "no room is left on its disk";
const char* const noRoomUnderLimit = "no room is left under the file size limit (ulimit -f)";

bool diskNearlyFull(const std::filesystem::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return false;
    return static_cast<unsigned long long>(status.f_bavail) * status.f_frsize < nearlyFullBytes;
}

bool fileSizeLimited() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// A short write says "full" without saying which room ran out.
std::string noRoom(const std::filesystem::path& folder, const std::string& message) {
    if (diskNearlyFull(folder)) return noRoomOnDisk;
    if (fileSizeLimited()) return noRoomUnderLimit;
    return message;
}

}  // namespace

SqliteFailure failureOf(const SqliteLibrary& sql, sqlite3* database) {
    if (database == nullptr) return {SQLITE_NOMEM, 0, "out of memory"};
    return {sql.extended_errcode(database), sql.system_errno(database), sql.errmsg(database)};
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool isDamaged(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

std::string describeFailure(const SqliteFailure& failure, const std::filesystem::path& folder) {
    if (isBusy(failure.code)) return std::string(lockedOutReason);
    if (isDamaged(failure.code))
        return "it is damaged (" + failure.message +
               ") and is left as it was: move it aside to start a new history";
    switch (failure.systemError) {
        case EFBIG:
            return noRoomUnderLimit;
        case ENOSPC:
            return noRoomOnDisk;
        case EDQUOT:
            return "no room is left in its disk quota";
        case EMFILE:
            return "too many files are open (ulimit -n)";
        case ENFILE:
            return "too many files are open on this system";
        default:
            break;
    }
    if ((failure.code & 0xff) == SQLITE_FULL) return noRoom(folder, failure.message);
    if (failure.systemError != 0) return failure.message + ": " + std::strerror(failure.systemError);
    return failure.message;
}

}  // namespace twentyone::platform
