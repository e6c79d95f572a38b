#include "platform/history/history_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/history/sqlite_failure.h"

namespace twentyone::platform {

namespace {

constexpr std::string_view sqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t headerBytes = 100;
constexpr std::size_t userVersionOffset = 60;
constexpr std::size_t applicationIdOffset = 68;

const char* const schemaOne =
    "CREATE TABLE IF NOT EXISTS runs("
    " run INTEGER PRIMARY KEY AUTOINCREMENT,"
    " started_at INTEGER,"
    " drill INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS decisions("
    " id INTEGER PRIMARY KEY,"
    " run INTEGER NOT NULL REFERENCES runs,"
    " decided_at INTEGER,"
    " hard_total INTEGER,"
    " soft_total INTEGER,"
    " dealer_card INTEGER,"
    " correct_choice TEXT CHECK(correct_choice IN ('hit','stand')),"
    " choice TEXT CHECK(choice IN ('hit','stand')));";

// The rows of schema 1 knew only the choice taken: it was their first too,
// and what the player had in sight is not known (NULL).
const char* const schemaTwo =
    "ALTER TABLE decisions ADD COLUMN first_choice TEXT CHECK(first_choice IN ('hit','stand'));"
    "ALTER TABLE decisions ADD COLUMN answer_shown INTEGER CHECK(answer_shown IN (0, 1));"
    "ALTER TABLE decisions ADD COLUMN chart_opened INTEGER CHECK(chart_opened IN (0, 1));"
    "ALTER TABLE decisions ADD COLUMN warning_shown INTEGER CHECK(warning_shown IN (0, 1));"
    "ALTER TABLE decisions ADD COLUMN warning_changed INTEGER CHECK(warning_changed IN (0, 1));"
    "ALTER TABLE decisions ADD COLUMN ms_to_choose INTEGER CHECK(ms_to_choose >= 0);"
    "UPDATE decisions SET first_choice = choice;";

std::uint32_t bigEndianAt(const std::array<unsigned char, headerBytes>& header, std::size_t offset) {
    return (std::uint32_t{header[offset]} << 24) | (std::uint32_t{header[offset + 1]} << 16) |
           (std::uint32_t{header[offset + 2]} << 8) | std::uint32_t{header[offset + 3]};
}

// The folder with every link resolved, or the errno.
std::optional<std::filesystem::path> resolved(const std::filesystem::path& folder, int& error) {
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr) {
        error = errno;
        return std::nullopt;
    }
    std::filesystem::path path(real);
    ::free(real);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = ENOTDIR;
        return std::nullopt;
    }
    return path;
}

HistoryFolder folderFault(std::string fault) { return {HistoryFolder::Outcome::fault, {}, std::move(fault)}; }

HistoryFolder unreachable(const std::filesystem::path& folder, int error) {
    if (error == ENOENT)
        return {HistoryFolder::Outcome::missing,
                {},
                "the folder " + folder.string() + " does not exist: make it (mkdir -p " + folder.string() +
                    ") for a history to be kept"};
    if (error == ENOTDIR) return folderFault("the folder " + folder.string() + " is not a folder");
    return folderFault("the folder " + folder.string() + " cannot be reached: " + std::strerror(error));
}

// One statement, or several without results; the reason on failure, or "".
std::string execute(const SqliteLibrary& sql, sqlite3* database, const char* text,
                    const std::filesystem::path& folder) {
    if (sql.exec(database, text, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return describeFailure(failureOf(sql, database), folder);
}

// Sets up the new file under its own name: the schema first, in the file
// itself, then WAL, which the header keeps for every later opening.
std::string setUpAside(const SqliteLibrary& sql, const std::filesystem::path& aside) {
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    std::string error;
    if (sql.open_v2(aside.c_str(), &database, flags, nullptr) != SQLITE_OK)
        error = describeFailure(failureOf(sql, database), aside.parent_path());
    if (error.empty()) error = upgradeHistorySchema(sql, database);
    if (error.empty()) error = execute(sql, database, "PRAGMA journal_mode = WAL", aside.parent_path());
    sql.close_v2(database);
    return error;
}

void removeAside(const std::filesystem::path& aside) {
    for (const char* suffix : {"-journal", "-wal", "-shm", ""}) ::unlink((aside.string() + suffix).c_str());
}

// Puts the file made aside at its place unless something is there already;
// false with errno set when neither a link nor a rename without
// replacing can do it.
bool placeWithoutReplacing(const std::filesystem::path& aside, const std::filesystem::path& file) {
    if (::link(aside.c_str(), file.c_str()) == 0 || errno == EEXIST) return true;
    // A file system without hard links may still rename without replacing.
    if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0 ||
        errno == EEXIST)
        return true;
    return false;
}

// A fresh account has no ~/.local/state: the convention's folders are made
// below a home that exists (never the home itself, nor a folder that
// $XDG_STATE_HOME names, which may be a disk not mounted yet).
void makeStateBelowHome(const std::filesystem::path& state) {
    const std::filesystem::path local = state.parent_path();
    if (state.filename() != "state" || local.filename() != ".local") return;
    struct stat status {};
    if (::stat(local.parent_path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    for (const std::filesystem::path& folder : {local, state})
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
}

}  // namespace

std::optional<std::filesystem::path> historyPath(const char* xdgStateHome, const char* home) {
    // A relative XDG_STATE_HOME or HOME is to be ignored, as if it were unset.
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/')
        return std::filesystem::path(xdgStateHome) / "twentyone" / "history.sqlite3";
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state" / "twentyone" / "history.sqlite3";
    return std::nullopt;
}

HistoryFolder findHistoryFolder(const std::filesystem::path& folder, bool make) {
    const std::filesystem::path state = folder.parent_path();
    if (make) makeStateBelowHome(state);
    int error = 0;
    const auto stateResolved = resolved(state, error);
    if (!stateResolved) return unreachable(state, error);
    const std::filesystem::path own = *stateResolved / folder.filename();
    // The history is nobody's business but its user's.
    if (make && ::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return folderFault("the folder " + folder.string() + " cannot be made: " + std::strerror(errno));
    const auto ownResolved = resolved(own, error);
    if (!ownResolved) return unreachable(folder, error);
    if (make && ::access(ownResolved->c_str(), W_OK | X_OK) != 0)
        return folderFault("the folder " + folder.string() + " cannot be written: " + std::strerror(errno));
    return {HistoryFolder::Outcome::found, *ownResolved, {}};
}

HistoryFileHeader checkHistoryFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        return {HistoryFileCheck::symbolicLink, 0, 0};
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (descriptor < 0) return {HistoryFileCheck::unreadable, 0, errno};
    std::array<unsigned char, headerBytes> header{};
    std::size_t got = 0;
    bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    while (regular && got < header.size()) {
        const ssize_t length = ::read(descriptor, header.data() + got, header.size() - got);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) break;
        got += static_cast<std::size_t>(length);
    }
    ::close(descriptor);
    if (!regular) return {HistoryFileCheck::notADatabase, 0, 0};
    if (status.st_size == 0) return {HistoryFileCheck::empty, 0, 0};
    if (got < header.size() || std::memcmp(header.data(), sqliteMagic.data(), sqliteMagic.size()) != 0)
        return {HistoryFileCheck::notADatabase, 0, 0};
    const int userVersion = static_cast<int>(bigEndianAt(header, userVersionOffset));
    if (static_cast<std::int32_t>(bigEndianAt(header, applicationIdOffset)) != historyApplicationId)
        return {HistoryFileCheck::anotherProgramsDatabase, userVersion, 0};
    if (userVersion > historySchemaVersion) return {HistoryFileCheck::newerSchema, userVersion, 0};
    return {HistoryFileCheck::ours, userVersion, 0};
}

std::string newerSchemaReason(std::int64_t schema) {
    return "it is of a newer version (schema " + std::to_string(schema) + ") than this program knows (" +
           std::to_string(historySchemaVersion) + ")";
}

std::optional<std::string> refusalOf(const HistoryFileHeader& header) {
    switch (header.check) {
        case HistoryFileCheck::empty:
        case HistoryFileCheck::ours:
            return std::nullopt;
        case HistoryFileCheck::notADatabase:
            return "it is not a database";
        case HistoryFileCheck::anotherProgramsDatabase:
            return "it is another program's database";
        case HistoryFileCheck::newerSchema:
            return newerSchemaReason(header.userVersion);
        case HistoryFileCheck::symbolicLink:
            return "it is a symbolic link, which the history does not follow";
        case HistoryFileCheck::unreadable:
            break;
    }
    if (header.error == EMFILE) return "too many files are open (ulimit -n)";
    return std::string("it cannot be read: ") + std::strerror(header.error);
}

std::string upgradeHistorySchema(const SqliteLibrary& sql, sqlite3* database) {
    const std::filesystem::path folder =
        std::filesystem::path(sql.db_filename(database, "main")).parent_path();
    if (std::string error = execute(sql, database, "BEGIN IMMEDIATE", folder); !error.empty()) return error;
    // Read again inside the write lock: another run may have done it first.
    sqlite3_stmt* statement = nullptr;
    std::string error;
    std::int64_t version = 0;
    if (sql.prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK ||
        sql.step(statement) != SQLITE_ROW)
        error = describeFailure(failureOf(sql, database), folder);
    else
        version = sql.column_int64(statement, 0);
    sql.finalize(statement);
    if (error.empty() && version < 1) {
        // Schema 0 is a file with nothing in it yet: the tables of schema 1.
        const std::string stamp = "PRAGMA application_id = " + std::to_string(historyApplicationId) + ";";
        error = execute(sql, database, schemaOne, folder);
        if (error.empty()) error = execute(sql, database, stamp.c_str(), folder);
    }
    if (error.empty() && version < 2) error = execute(sql, database, schemaTwo, folder);
    if (error.empty() && version < historySchemaVersion) {
        const std::string stamp = "PRAGMA user_version = " + std::to_string(historySchemaVersion) + ";";
        error = execute(sql, database, stamp.c_str(), folder);
    }
    if (error.empty()) error = execute(sql, database, "COMMIT", folder);
    // The reason is the failing statement's: a ROLLBACK after SQLite has
    // already rolled back says only that there was nothing to roll back.
    if (!error.empty()) sql.exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

std::string makeHistoryFile(const SqliteLibrary& sql, const std::filesystem::path& file) {
    std::string pattern = file.string() + ".new-XXXXXX";
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return errno == EMFILE ? "too many files are open (ulimit -n)"
                               : std::string("it cannot be made: ") + std::strerror(errno);
    }
    ::close(descriptor);
    const std::filesystem::path aside(pattern);
    std::string error = setUpAside(sql, aside);
    if (error.empty() && !placeWithoutReplacing(aside, file))
        error = std::string("it cannot be put in place: ") + std::strerror(errno);
    removeAside(aside);
    return error;
}

}  // namespace twentyone::platform
