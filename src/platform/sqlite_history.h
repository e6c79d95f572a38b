// The learner's history: every decision of ordinary play, written as it is
// taken into an SQLite database of the user's state folder, one transaction
// a decision, so that a program killed at any moment has lost nothing that
// was decided.
//
// The database opens at the first decision, not at start, so that the first
// frame never waits for it. A file that is already there is checked first by
// reading its header bytes (no SQLite, so nothing is written or made beside
// it): it must be an SQLite database with this program's application_id and
// a schema no newer than this program knows. A history that cannot be used
// costs nothing but itself: the run plays on without it and fault() gives
// the one line for standard error, which main prints once the terminal is
// back. A decision that finds the database locked past the busy timeout (at
// the open or at the write) is kept in memory and written with the next one;
// what is still locked out at the end of the run is reported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/devices.h"
#include "platform/sqlite_library.h"

struct sqlite3;
struct sqlite3_stmt;

namespace twentyone::platform {

inline constexpr std::int32_t historyApplicationId = 0x54774331;  // "TwC1"
inline constexpr int historySchemaVersion = 1;
inline constexpr int historyBusyTimeoutMs = 100;
inline constexpr int historyEndOfRunTries = 10;  // about a second at most

// $XDG_STATE_HOME/twentyone/history.sqlite3, else under
// $HOME/.local/state; none when neither is set (nor empty).
std::optional<std::filesystem::path> historyPath(const char* xdgStateHome, const char* home);

// What the header of an existing file says, read without SQLite.
enum class HistoryFileCheck { empty, ours, notADatabase, anotherProgramsDatabase, newerSchema, unreadable };
struct HistoryFileHeader {
    HistoryFileCheck check = HistoryFileCheck::unreadable;
    int userVersion = 0;
};
HistoryFileHeader checkHistoryFile(const std::filesystem::path& file);

// Brings a database of this program at an older schema (0: nothing in it
// yet) up to the current one, in one transaction; the SQLite error text on
// failure, empty on success.
std::string upgradeHistorySchema(const SqliteLibrary& sql, sqlite3* database);

class SqliteHistory final : public DecisionLog {
public:
    // startedAt: the run's start, in Unix seconds; drill: the run is a drill.
    SqliteHistory(std::filesystem::path file, std::int64_t startedAt, bool drill = false);
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void keep(const LoggedDecision& decision) override;
    // The runs as the file holds them, read read-only; decisions still
    // waiting in memory for a lock are left out, and a history that cannot
    // be read gives none.
    std::vector<PastRun> pastRuns() override;
    // Writes what is still waiting; called at the end of the run. Each try
    // waits at most the busy timeout: a run that ends by itself tries a few
    // times, so that two runs ending together both keep all of theirs; one
    // that a signal ends tries once and is not held up.
    void flush(int tries = 1);
    // The line for standard error when the history could not be used, or "".
    const std::string& fault() const { return fault_; }

private:
    struct Pending {
        LoggedDecision decision;
        std::int64_t decidedAt;
    };
    enum class State { unopened, open, failed };

    void open();
    std::string openDatabase();
    bool writePending();
    void fail(const std::string& reason);
    void close();

    std::filesystem::path file_;
    std::optional<SqliteLibrary> sql_;  // loaded at the first open
    std::int64_t startedAt_ = 0;
    bool drill_ = false;
    State state_ = State::unopened;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* insertDecision_ = nullptr;
    std::int64_t run_ = 0;
    std::vector<Pending> pending_;
    int written_ = 0;
    std::string fault_;
};

}  // namespace twentyone::platform
