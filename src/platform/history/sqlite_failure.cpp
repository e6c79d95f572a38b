#include "platform/history/sqlite_failure.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// The file size limit is near when a file of the folder comes within a
// little of it.
bool nearFileSizeLimit(const std::filesystem::path& folder) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    std::uintmax_t largest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::uintmax_t size = entry.file_size(error);
        if (!error) largest = std::max(largest, size);
    }
    return limit.rlim_cur < largest + nearlyFullBytes;
}

// A write that failed for want of room: a short write, or an errno that
// SQLite's own clean-up has overwritten, does not say which room ran out.
std::string noRoom(const std::filesystem::path& folder, const std::string& otherwise) {
    if (diskNearlyFull(folder)) return noRoomOnDisk;
    if (nearFileSizeLimit(folder)) return noRoomUnderLimit;
    return otherwise;
}

bool aWrite(int code) {
    return (code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE ||
           code == SQLITE_IOERR_TRUNCATE;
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
    const std::string own = failure.systemError == 0
                                ? failure.message
                                : failure.message + ": " + std::strerror(failure.systemError);
    return aWrite(failure.code) ? noRoom(folder, own) : own;
}

}  // namespace twentyone::platform
