#include "platform/history_reader.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "platform/sqlite_history.h"
#include "platform/sqlite_library.h"

namespace twentyone::platform {

namespace {

// The runs, then every decision in the order taken (the rows' ids rise as
// they are written), both inside one read transaction: one snapshot even
// while another run writes. A scan in id order needs neither a sort nor an
// index.
const char* const allRuns = "SELECT run, drill FROM runs ORDER BY run";
const char* const allDecisions =
    "SELECT run, hard_total, soft_total, dealer_card, correct_choice = 'hit', choice = 'hit'"
    " FROM decisions ORDER BY id";

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

HistoryReading faultOf(std::string reason) { return {HistoryReading::Outcome::fault, {}, std::move(reason)}; }

// Why the header check refused the file; nullopt when it is ours.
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
            return "it is of a newer version (schema " + std::to_string(header.userVersion) +
                   ") than this program knows (" + std::to_string(historySchemaVersion) + ")";
        case HistoryFileCheck::unreadable:
            break;
    }
    return std::string("it cannot be read: ") + std::strerror(errno);
}

class ReadOnlyDatabase {
public:
    ReadOnlyDatabase(const SqliteLibrary& sql, const std::filesystem::path& file) : sql_(sql) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
        opened_ = sql_.open_v2(file.c_str(), &database_, flags, nullptr) == SQLITE_OK;
        if (opened_) sql_.busy_timeout(database_, historyBusyTimeoutMs);
    }
    ~ReadOnlyDatabase() {
        sql_.finalize(statement_);
        sql_.close_v2(database_);
    }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    bool opened() const { return opened_; }
    std::string error() const {
        if (database_ == nullptr) return "out of memory";
        if (isBusy(sql_.extended_errcode(database_))) return "it is locked by another program";
        return sql_.errmsg(database_);
    }
    // The single integer a pragma answers, or nullopt.
    std::optional<std::int64_t> pragma(const char* text) {
        if (!prepare(text)) return std::nullopt;
        std::optional<std::int64_t> value;
        if (sql_.step(statement_) == SQLITE_ROW) value = sql_.column_int64(statement_, 0);
        return value;
    }
    bool prepare(const char* text) {
        sql_.finalize(statement_);
        statement_ = nullptr;
        return sql_.prepare_v2(database_, text, -1, &statement_, nullptr) == SQLITE_OK;
    }
    int step() { return sql_.step(statement_); }
    bool execute(const char* text) {
        return sql_.exec(database_, text, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::int64_t column(int index) { return sql_.column_int64(statement_, index); }

private:
    const SqliteLibrary& sql_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool opened_ = false;
};

HistoryReading readRuns(ReadOnlyDatabase& database) {
    HistoryReading reading{HistoryReading::Outcome::read, {}, {}};
    std::map<std::int64_t, std::size_t> runAt;  // a run's number, its place in the list
    if (!database.prepare(allRuns)) return faultOf(database.error());
    int stepped = SQLITE_ROW;
    while ((stepped = database.step()) == SQLITE_ROW) {
        runAt[database.column(0)] = reading.runs.size();
        reading.runs.push_back({database.column(0), database.column(1) != 0, {}});
    }
    if (stepped != SQLITE_DONE || !database.prepare(allDecisions)) return faultOf(database.error());
    while ((stepped = database.step()) == SQLITE_ROW) {
        const auto run = runAt.find(database.column(0));
        if (run == runAt.end()) continue;  // a decision of no run: the schema's reference forbids it
        reading.runs[run->second].decisions.push_back(
            {static_cast<int>(database.column(1)), static_cast<int>(database.column(2)),
             static_cast<int>(database.column(3)), database.column(4) != 0, database.column(5) != 0});
    }
    if (stepped != SQLITE_DONE) return faultOf(database.error());
    return reading;
}

}  // namespace

HistoryReading readHistory(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return {HistoryReading::Outcome::noFile, {}, {}};
        return faultOf(std::string("it cannot be read: ") + std::strerror(errno));
    }
    const HistoryFileHeader header = checkHistoryFile(file);
    if (const auto refusal = refusalOf(header)) return faultOf(*refusal);
    if (header.check == HistoryFileCheck::empty) return {HistoryReading::Outcome::read, {}, {}};

    const std::optional<SqliteLibrary> sql = loadSqliteLibrary();
    if (!sql)
        return faultOf(
            "the SQLite library (libsqlite3.so.0) is not installed; install the Debian package libsqlite3-0");
    ReadOnlyDatabase database(*sql, file);
    if (!database.opened()) return faultOf(database.error());
    // SQLite's own reading of the header, the write-ahead log included.
    const auto applicationId = database.pragma("PRAGMA application_id");
    const auto version = database.pragma("PRAGMA user_version");
    if (!applicationId || !version) return faultOf(database.error());
    if (*version > historySchemaVersion)
        return faultOf("it is of a newer version (schema " + std::to_string(*version) +
                       ") than this program knows (" + std::to_string(historySchemaVersion) + ")");
    // Schema 0: a database of ours with nothing in it yet.
    if (*version == 0) return {HistoryReading::Outcome::read, {}, {}};
    if (*applicationId != historyApplicationId) return faultOf("it is another program's database");
    if (!database.execute("BEGIN")) return faultOf(database.error());
    HistoryReading reading = readRuns(database);
    database.execute("COMMIT");
    return reading;
}

}  // namespace twentyone::platform
