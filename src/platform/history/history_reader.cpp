#include "platform/history/history_reader.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "platform/history/history_file.h"
#include "platform/history/sqlite_failure.h"

namespace twentyone::platform {

namespace {

// The runs, then every decision in the order taken (the rows' ids rise as
// they are written), both inside one read transaction: one snapshot even
// while another run writes. A scan in id order needs neither a sort nor an
// index.
const char* const allRuns = "SELECT run, drill FROM runs ORDER BY run";
// Schema 1 kept the choice taken alone: it reads as the first choice too,
// with nothing known of what the player had in sight (NULL).
const char* const allDecisionsOfSchemaOne =
    "SELECT run, decided_at, hard_total, soft_total, dealer_card, correct_choice = 'hit', choice = 'hit',"
    " choice = 'hit', NULL, NULL, NULL, NULL, NULL FROM decisions ORDER BY id";
const char* const allDecisions =
    "SELECT run, decided_at, hard_total, soft_total, dealer_card, correct_choice = 'hit', choice = 'hit',"
    " coalesce(first_choice, choice) = 'hit', answer_shown, chart_opened, warning_shown, warning_changed,"
    " ms_to_choose FROM decisions ORDER BY id";
const char* const userVersion = "PRAGMA user_version";
// Both header values in one statement: one snapshot, never a commit of
// another run between them.
const char* const headerValues =
    "SELECT application_id, user_version FROM pragma_application_id, pragma_user_version";

HistoryReading faultOf(std::string reason) { return {HistoryReading::Outcome::fault, {}, std::move(reason)}; }

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(const SqliteLibrary& sql, sqlite3* database, const char* text) : sql_(sql) {
        prepared_ = sql_.prepare_v2(database, text, -1, &statement_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sql_.finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or the error.
    int step() { return prepared_ ? sql_.step(statement_) : SQLITE_ERROR; }
    std::int64_t column(int index) { return sql_.column_int64(statement_, index); }
    bool isNull(int index) { return sql_.column_type(statement_, index) == SQLITE_NULL; }

private:
    const SqliteLibrary& sql_;
    sqlite3_stmt* statement_ = nullptr;
    bool prepared_ = false;
};

Choice choiceOf(bool hit) { return hit ? Choice::hit : Choice::stand; }

// A row of allDecisions (its run in column 0) as the decision it keeps.
// What the player had in sight is known only when all of it is.
Decision decisionOf(Statement& row) {
    Decision decision{static_cast<int>(row.column(2)),
                      static_cast<int>(row.column(3)),
                      static_cast<int>(row.column(4)),
                      choiceOf(row.column(5) != 0),
                      choiceOf(row.column(7) != 0),
                      choiceOf(row.column(6) != 0),
                      std::nullopt,
                      row.column(1)};
    bool known = true;
    for (int column = 8; column <= 12; ++column) known = known && !row.isNull(column);
    if (known)
        decision.aids = ChoiceAids{row.column(8) != 0, row.column(9) != 0, row.column(10) != 0,
                                   row.column(11) != 0, static_cast<int>(row.column(12))};
    return decision;
}

// Every run and decision; the reason a statement failed, or "". The reason
// is taken while the statement lives: its finalize leaves none.
std::string readRuns(const SqliteLibrary& sql, sqlite3* database, const std::filesystem::path& folder,
                     std::vector<PastRun>& runs) {
    const auto reason = [&] { return describeFailure(failureOf(sql, database), folder); };
    std::map<std::int64_t, std::size_t> runAt;  // a run's number, its place in the list
    Statement runRows(sql, database, allRuns);
    int stepped = SQLITE_ROW;
    while ((stepped = runRows.step()) == SQLITE_ROW) {
        runAt[runRows.column(0)] = runs.size();
        runs.push_back({runRows.column(0), runRows.column(1) != 0, {}});
    }
    if (stepped != SQLITE_DONE) return reason();
    Statement version(sql, database, userVersion);
    if (version.step() != SQLITE_ROW) return reason();
    Statement decisionRows(sql, database, version.column(0) < 2 ? allDecisionsOfSchemaOne : allDecisions);
    while ((stepped = decisionRows.step()) == SQLITE_ROW) {
        const auto run = runAt.find(decisionRows.column(0));
        if (run == runAt.end()) continue;  // a decision of no run: the schema's reference forbids it
        runs[run->second].decisions.push_back(decisionOf(decisionRows));
    }
    return stepped == SQLITE_DONE ? "" : reason();
}

// The path as a URI that SQLite takes as is, whatever its characters.
std::string uriOf(const std::filesystem::path& file) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    return uri;
}

bool walBeside(const std::filesystem::path& file) {
    return ::access((file.string() + "-wal").c_str(), F_OK) == 0 || errno != ENOENT;
}

// A read-only connection, closed when it goes.
class ReadOnlyConnection {
public:
    ReadOnlyConnection(const SqliteLibrary& sql, const std::filesystem::path& file, bool immutable)
        : sql_(sql) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
        const std::string name = immutable ? uriOf(file) + "?immutable=1" : file.string();
        opened_ = sql_.open_v2(name.c_str(), &database_, flags, nullptr) == SQLITE_OK;
        if (opened_) sql_.busy_timeout(database_, historyBusyTimeoutMs);
    }
    ~ReadOnlyConnection() { sql_.close_v2(database_); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    bool opened() const { return opened_; }
    sqlite3* database() const { return database_; }

private:
    const SqliteLibrary& sql_;
    sqlite3* database_ = nullptr;
    bool opened_ = false;
};

HistoryReading readOpened(const SqliteLibrary& sql, const ReadOnlyConnection& connection,
                          const std::filesystem::path& folder) {
    const auto failure = [&] {
        return faultOf(describeFailure(failureOf(sql, connection.database()), folder));
    };
    if (!connection.opened()) return failure();
    // SQLite's own reading of the header, the write-ahead log included.
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    {
        Statement header(sql, connection.database(), headerValues);
        if (header.step() != SQLITE_ROW) return failure();
        applicationId = header.column(0);
        version = header.column(1);
    }
    if (version > historySchemaVersion) return faultOf(newerSchemaReason(version));
    // Schema 0: a database of ours with nothing in it yet.
    if (version == 0) return {HistoryReading::Outcome::read, {}, {}};
    if (applicationId != historyApplicationId) return faultOf("it is another program's database");
    return readHistoryOn(sql, connection.database(), folder);
}

}  // namespace

HistoryReading readHistoryOn(const SqliteLibrary& sql, sqlite3* database,
                             const std::filesystem::path& folder) {
    const auto failure = [&] { return faultOf(describeFailure(failureOf(sql, database), folder)); };
    if (sql.exec(database, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return failure();
    HistoryReading reading{HistoryReading::Outcome::read, {}, {}};
    if (std::string reason = readRuns(sql, database, folder, reading.runs); !reason.empty())
        reading = faultOf(std::move(reason));
    sql.exec(database, "COMMIT", nullptr, nullptr, nullptr);
    return reading;
}

HistoryReading readHistory(const std::filesystem::path& file) {
    const HistoryFolder folder = findHistoryFolder(file.parent_path(), false);
    if (folder.outcome == HistoryFolder::Outcome::missing) return {HistoryReading::Outcome::noFile, {}, {}};
    if (folder.outcome == HistoryFolder::Outcome::fault) return faultOf(folder.fault);
    const std::filesystem::path real = folder.resolved / file.filename();
    const HistoryFileHeader header = checkHistoryFile(real);
    if (header.check == HistoryFileCheck::unreadable && header.error == ENOENT)
        return {HistoryReading::Outcome::noFile, {}, {}};
    if (const auto refusal = refusalOf(header)) return faultOf(*refusal);
    if (header.check == HistoryFileCheck::empty) return {HistoryReading::Outcome::read, {}, {}};

    const std::optional<SqliteLibrary> sql = loadSqliteLibrary();
    if (!sql)
        return faultOf(
            "the SQLite library (libsqlite3.so.0) is not installed; install the Debian package libsqlite3-0");
    const bool immutable = !walBeside(real);
    HistoryReading reading = readOpened(*sql, ReadOnlyConnection(*sql, real, immutable), folder.resolved);
    // A run that began to write while the file was read as immutable may
    // have moved its log into the file under the reading: read it again
    // with the run's log.
    if (immutable && walBeside(real))
        reading = readOpened(*sql, ReadOnlyConnection(*sql, real, false), folder.resolved);
    return reading;
}

}  // namespace twentyone::platform
