#include "platform/sqlite_history.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/history_reader.h"

namespace twentyone::platform {

namespace {

constexpr std::string_view sqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t headerBytes = 100;
constexpr std::size_t userVersionOffset = 60;
constexpr std::size_t applicationIdOffset = 68;
// What openDatabase says when another run holds the lock past the timeout:
// the open is tried again at the next decision, and at the end.
const char* const lockedReason = "it is locked by another program";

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

std::uint32_t bigEndianAt(const std::array<unsigned char, headerBytes>& header, std::size_t offset) {
    return (std::uint32_t{header[offset]} << 24) | (std::uint32_t{header[offset + 1]} << 16) |
           (std::uint32_t{header[offset + 2]} << 8) | std::uint32_t{header[offset + 3]};
}

// The folder and those above it that are missing, each made 0700: the
// history is nobody's business but its user's.
std::string makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return "the folder " + made.string() + " cannot be made: " + std::strerror(errno);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "the folder " + folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
    return {};
}

// One statement, or several without results; the error text, or "".
std::string execute(const SqliteLibrary& lib, sqlite3* database, const char* text) {
    char* message = nullptr;
    if (lib.exec(database, text, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string error = message != nullptr ? message : lib.errmsg(database);
    lib.free(message);
    return error;
}

// A pragma's single integer value, or nullopt with the error left in the
// connection.
std::optional<std::int64_t> pragmaValue(const SqliteLibrary& lib, sqlite3* database, const char* text) {
    sqlite3_stmt* statement = nullptr;
    if (lib.prepare_v2(database, text, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::int64_t> value;
    if (lib.step(statement) == SQLITE_ROW) value = lib.column_int64(statement, 0);
    lib.finalize(statement);
    return value;
}

// SQLite's text, with the system's reason where there is one ("disk I/O
// error: File too large").
std::string errorOf(const SqliteLibrary& lib, sqlite3* database) {
    std::string error = lib.errmsg(database);
    const int systemError = lib.system_errno(database);
    if (systemError != 0 && (lib.extended_errcode(database) & 0xff) == SQLITE_IOERR)
        error += std::string(": ") + std::strerror(systemError);
    return error;
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

const char* choiceText(bool hit) { return hit ? "hit" : "stand"; }

void removeCreatedFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

}  // namespace

std::optional<std::filesystem::path> historyPath(const char* xdgStateHome, const char* home) {
    // A relative XDG_STATE_HOME is to be ignored, as if it were unset.
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/')
        return std::filesystem::path(xdgStateHome) / "twentyone" / "history.sqlite3";
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "state" / "twentyone" / "history.sqlite3";
    return std::nullopt;
}

HistoryFileHeader checkHistoryFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return {HistoryFileCheck::unreadable, 0};
    struct stat status {};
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
    if (!regular) return {HistoryFileCheck::notADatabase, 0};
    if (status.st_size == 0) return {HistoryFileCheck::empty, 0};
    if (got < header.size() || std::memcmp(header.data(), sqliteMagic.data(), sqliteMagic.size()) != 0)
        return {HistoryFileCheck::notADatabase, 0};
    const int userVersion = static_cast<int>(bigEndianAt(header, userVersionOffset));
    if (static_cast<std::int32_t>(bigEndianAt(header, applicationIdOffset)) != historyApplicationId)
        return {HistoryFileCheck::anotherProgramsDatabase, userVersion};
    if (userVersion > historySchemaVersion) return {HistoryFileCheck::newerSchema, userVersion};
    return {HistoryFileCheck::ours, userVersion};
}

std::string upgradeHistorySchema(const SqliteLibrary& lib, sqlite3* database) {
    if (std::string error = execute(lib, database, "BEGIN IMMEDIATE"); !error.empty()) return error;
    // Read again inside the write lock: another run may have done it first.
    const std::optional<std::int64_t> version = pragmaValue(lib, database, "PRAGMA user_version");
    std::string error;
    if (!version) {
        error = lib.errmsg(database);
    } else if (*version < 1) {
        // Schema 0 is a file with nothing in it yet: the tables of schema 1.
        const std::string stamp =
            "PRAGMA application_id = " + std::to_string(historyApplicationId) + "; PRAGMA user_version = 1;";
        error = execute(lib, database, schemaOne);
        if (error.empty()) error = execute(lib, database, stamp.c_str());
    }
    if (error.empty()) error = execute(lib, database, "COMMIT");
    if (!error.empty()) execute(lib, database, "ROLLBACK");
    return error;
}

SqliteHistory::SqliteHistory(std::filesystem::path file, std::int64_t startedAt, bool drill)
    : file_(std::move(file)), startedAt_(startedAt), drill_(drill) {}

SqliteHistory::~SqliteHistory() { close(); }

void SqliteHistory::keep(const LoggedDecision& decision) {
    if (state_ == State::failed) return;
    pending_.push_back({decision, static_cast<std::int64_t>(std::time(nullptr))});
    if (state_ == State::unopened) open();
    if (state_ == State::open) writePending();
}

void SqliteHistory::flush(int tries) {
    if (state_ == State::failed || pending_.empty()) return;
    for (int tried = 0; tried < tries && state_ == State::unopened; ++tried) open();
    if (state_ == State::unopened) {
        pending_.clear();
        return fail(lockedReason);
    }
    if (state_ != State::open) return;
    for (int tried = 0; tried < tries; ++tried) {
        if (writePending() || state_ != State::open) return;
    }
    const std::size_t lost = pending_.size();
    pending_.clear();
    fail("it stayed locked by another program; " + std::to_string(lost) + " decision" +
         (lost == 1 ? "" : "s") + " could not be kept");
}

void SqliteHistory::open() {
    if (!sql_) sql_ = loadSqliteLibrary();
    if (!sql_) {
        state_ = State::failed;
        fault_ =
            "twentyone: no history: the SQLite library (libsqlite3.so.0) is not installed; install the "
            "Debian "
            "package libsqlite3-0";
        return;
    }
    std::string error = makeFolders(file_.parent_path());
    if (!error.empty()) {
        state_ = State::failed;
        fault_ = "twentyone: the history at " + file_.string() + ": " + error + "; this run keeps none";
        return;
    }
    struct stat status {};
    const bool existed = ::lstat(file_.c_str(), &status) == 0;
    if (existed) {
        const HistoryFileHeader header = checkHistoryFile(file_);
        switch (header.check) {
            case HistoryFileCheck::empty:
            case HistoryFileCheck::ours:
                break;
            case HistoryFileCheck::notADatabase:
                return fail("it is not a database");
            case HistoryFileCheck::anotherProgramsDatabase:
                return fail("it is another program's database");
            case HistoryFileCheck::newerSchema:
                return fail("it is of a newer version (schema " + std::to_string(header.userVersion) +
                            ") than this program knows (" + std::to_string(historySchemaVersion) + ")");
            case HistoryFileCheck::unreadable:
                return fail(std::string("it cannot be read: ") + std::strerror(errno));
        }
    }
    error = openDatabase();
    if (error.empty()) {
        state_ = State::open;
        return;
    }
    close();
    // Locked by another run, which may well have made the file: the
    // decisions wait, and the open is tried again with the next one.
    if (error == lockedReason) return;
    if (!existed) removeCreatedFiles(file_);
    fail(error);
}

// Opens, brings the schema up to date, starts the run; the error, or "".
std::string SqliteHistory::openDatabase() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sql_->open_v2(file_.c_str(), &database_, flags, nullptr) != SQLITE_OK)
        return database_ != nullptr ? sql_->errmsg(database_) : "out of memory";
    sql_->busy_timeout(database_, historyBusyTimeoutMs);
    // The header said ours; SQLite's own reading of it, WAL included, must too.
    const auto applicationId = pragmaValue(*sql_, database_, "PRAGMA application_id");
    const auto version = pragmaValue(*sql_, database_, "PRAGMA user_version");
    if (!applicationId || !version) {
        if (isBusy(sql_->extended_errcode(database_))) return lockedReason;
        return sql_->errmsg(database_);
    }
    if (*version > historySchemaVersion)
        return "it is of a newer version (schema " + std::to_string(*version) + ") than this program knows";
    if (*version > 0 && *applicationId != historyApplicationId) return "it is another program's database";
    // The schema is made before the switch to WAL, so that the header in
    // the file itself carries the application_id and the version.
    if (*version < historySchemaVersion) {
        if (std::string error = upgradeHistorySchema(*sql_, database_); !error.empty()) {
            if (isBusy(sql_->extended_errcode(database_))) return lockedReason;
            return errorOf(*sql_, database_);
        }
    }
    const auto wal = pragmaValue(*sql_, database_, "PRAGMA journal_mode = WAL");
    if (!wal && isBusy(sql_->extended_errcode(database_))) return lockedReason;
    execute(*sql_, database_, "PRAGMA foreign_keys = ON");

    sqlite3_stmt* insertRun = nullptr;
    if (sql_->prepare_v2(database_, "INSERT INTO runs(started_at, drill) VALUES(?, ?)", -1, &insertRun,
                         nullptr) != SQLITE_OK)
        return sql_->errmsg(database_);
    sql_->bind_int64(insertRun, 1, startedAt_);
    sql_->bind_int(insertRun, 2, drill_ ? 1 : 0);
    const int stepped = sql_->step(insertRun);
    sql_->finalize(insertRun);
    if (stepped != SQLITE_DONE) {
        if (isBusy(stepped)) return lockedReason;
        return errorOf(*sql_, database_);
    }
    run_ = sql_->last_insert_rowid(database_);
    if (sql_->prepare_v2(database_,
                         "INSERT INTO decisions(run, decided_at, hard_total, soft_total, dealer_card,"
                         " correct_choice, choice) VALUES(?, ?, ?, ?, ?, ?, ?)",
                         -1, &insertDecision_, nullptr) != SQLITE_OK)
        return sql_->errmsg(database_);
    return {};
}

// Every decision still waiting, in one transaction; false when the
// database stayed locked (they wait for the next) or the history failed.
bool SqliteHistory::writePending() {
    const std::string begun = execute(*sql_, database_, "BEGIN IMMEDIATE");
    if (!begun.empty()) {
        if (isBusy(sql_->extended_errcode(database_))) return false;
        fail(begun);
        return false;
    }
    for (const Pending& pending : pending_) {
        const LoggedDecision& decision = pending.decision;
        sql_->reset(insertDecision_);
        sql_->bind_int64(insertDecision_, 1, run_);
        sql_->bind_int64(insertDecision_, 2, pending.decidedAt);
        sql_->bind_int(insertDecision_, 3, decision.hardTotal);
        sql_->bind_int(insertDecision_, 4, decision.softTotal);
        sql_->bind_int(insertDecision_, 5, decision.dealerCard);
        sql_->bind_text(insertDecision_, 6, choiceText(decision.correctWasHit), -1, SQLITE_STATIC);
        sql_->bind_text(insertDecision_, 7, choiceText(decision.choseHit), -1, SQLITE_STATIC);
        const int stepped = sql_->step(insertDecision_);
        sql_->reset(insertDecision_);
        if (stepped != SQLITE_DONE) {
            const std::string error = errorOf(*sql_, database_);
            execute(*sql_, database_, "ROLLBACK");
            if (isBusy(stepped)) return false;
            fail(error);
            return false;
        }
    }
    if (const std::string error = execute(*sql_, database_, "COMMIT"); !error.empty()) {
        const bool busy = isBusy(sql_->extended_errcode(database_));
        execute(*sql_, database_, "ROLLBACK");
        if (!busy) fail(error);
        return false;
    }
    written_ += static_cast<int>(pending_.size());
    pending_.clear();
    return true;
}

std::vector<PastRun> SqliteHistory::pastRuns() {
    HistoryReading reading = readHistory(file_);
    if (reading.outcome != HistoryReading::Outcome::read) return {};
    return std::move(reading.runs);
}

void SqliteHistory::fail(const std::string& reason) {
    state_ = State::failed;
    close();
    fault_ =
        "twentyone: the history at " + file_.string() + ": " + reason + "; this run keeps " +
        (written_ == 0 ? std::string("none") : "only its first " + std::to_string(written_) + " decisions");
}

void SqliteHistory::close() {
    if (!sql_) return;
    sql_->finalize(insertDecision_);
    insertDecision_ = nullptr;
    sql_->close_v2(database_);
    database_ = nullptr;
}

}  // namespace twentyone::platform
