// The learner's history: every decision of ordinary play, written as it is
// taken into an SQLite database of the user's state folder, one transaction
// a decision, so that a program killed at any moment has lost nothing that
// was decided (history_file.h says where it lives and how it is made).
//
// WAL with synchronous=NORMAL: a commit is in the log, which the system
// keeps however the program ends, without waiting for the disk; only a
// crash of the machine itself can lose the last decisions, never the file.
//
// The database opens at the first decision, not at start, so that the first
// frame never waits for it. A file that is already there is checked first by
// reading its header bytes (no SQLite, so nothing is written or made beside
// it): it must be an SQLite database with this program's application_id and
// a schema no newer than this program knows; then SQLite's quick check of
// its pages, so that a damaged file is left exactly as it is. A history that
// cannot be used costs nothing but itself: the run plays on without it and
// fault() gives the one line for standard error, which main prints once the
// terminal is back. A decision that finds the database locked past the busy
// timeout (at the open or at the write) is kept in memory and tried again
// while the program waits for keys (retry(), which does not wait) and with
// the next decision; what is still locked out at the end of the run is
// reported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/devices.h"
#include "platform/history/history_file.h"
#include "platform/history/sqlite_library.h"
#include "platform/pending_work_hook.h"
#include "rules/decision.h"
#include "session/decision_log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace twentyone::platform {

inline constexpr int historyEndOfRunTries = 10;  // about a second at most
inline constexpr double historyRetrySeconds = 0.25;

class SqliteHistory final : public DecisionLog, public PendingWork {
public:
    // The run starts now on the clock; each decision comes with its own
    // time. drill: the run is a drill.
    SqliteHistory(std::filesystem::path file, Clock& clock, bool drill = false);
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void keep(const Decision& decision) override;
    // The run's number in the file, once its row is written (0 before).
    std::int64_t runNumber() const { return run_; }
    // The runs as the file holds them (through the history's own connection
    // once it is open, so no second one is needed); decisions still waiting
    // in memory for a lock are left out, and a history that cannot be read
    // gives none and sets readFault().
    std::vector<PastRun> pastRuns() override;
    // Decisions wait for another run's lock to go.
    bool pending() const override { return state_ != State::failed && !pending_.empty(); }
    // Tries them once, without waiting for the lock.
    void retry() override;
    // Writes what is still waiting; called at the end of the run. Each try
    // waits at most the busy timeout: a run that ends by itself tries a few
    // times, so that two runs ending together both keep all of theirs; one
    // that a signal ends tries once and is not held up.
    void flush(int tries = 1);
    // The line for standard error when the history could not be used, or "".
    const std::string& fault() const { return fault_; }
    // The line for standard error when a reading failed, or "".
    const std::string& readFault() const { return readFault_; }

private:
    enum class State { unopened, open, failed };

    void open(int busyTimeoutMs);
    std::string openDatabase(int busyTimeoutMs);
    std::string checkPages();
    std::string startRun();
    bool writePending(int busyTimeoutMs);
    void bindDecision(const Decision& decision);
    std::string reasonOfLastFailure() const;
    void fail(const std::string& reason);
    void close();

    std::filesystem::path file_;        // as the user's variables name it, for the lines
    std::filesystem::path folder_;      // its folder with the links resolved
    std::optional<SqliteLibrary> sql_;  // loaded at the first open
    std::int64_t startedAt_ = 0;
    bool drill_ = false;
    bool quickChecked_ = false;
    State state_ = State::unopened;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* insertDecision_ = nullptr;
    std::int64_t run_ = 0;
    std::vector<Decision> pending_;
    int written_ = 0;
    std::string fault_;
    std::string readFault_;
};

// "none", "only its first decision", "only its first 12 decisions".
std::string keptDecisions(int written);

}  // namespace twentyone::platform
