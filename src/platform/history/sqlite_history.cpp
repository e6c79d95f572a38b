#include "platform/history/sqlite_history.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/history/history_reader.h"
#include "platform/history/sqlite_failure.h"

namespace twentyone::platform {

namespace {

const char* const headerValues =
    "SELECT application_id, user_version FROM pragma_application_id, pragma_user_version";
// Reads every page of the file once: a damaged file is found before this
// run writes a byte into it.
const char* const quickCheck = "PRAGMA quick_check(1)";
const char* const damagedReason =
    "it is damaged (SQLite's quick check fails) and is left as it was: move it aside to start a new "
    "history";

const char* choiceText(Choice choice) { return choice == Choice::hit ? "hit" : "stand"; }

const char* const insertDecisionText =
    "INSERT INTO decisions(run, decided_at, hard_total, soft_total, dealer_card, correct_choice, choice,"
    " first_choice, answer_shown, chart_opened, warning_shown, warning_changed, ms_to_choose)"
    " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

std::string keptDecisions(int written) {
    if (written == 0) return "none";
    if (written == 1) return "only its first decision";
    return "only its first " + std::to_string(written) + " decisions";
}

SqliteHistory::SqliteHistory(std::filesystem::path file, Clock& clock, bool drill)
    : file_(std::move(file)), startedAt_(clock.unixSeconds()), drill_(drill) {}

SqliteHistory::~SqliteHistory() { close(); }

void SqliteHistory::keep(const Decision& decision) {
    if (state_ == State::failed) return;
    pending_.push_back(decision);
    if (state_ == State::unopened) open(historyBusyTimeoutMs);
    if (state_ == State::open) writePending(historyBusyTimeoutMs);
}

void SqliteHistory::retry() {
    if (!pending()) return;
    if (state_ == State::unopened) open(0);
    if (state_ == State::open) writePending(0);
}

void SqliteHistory::flush(int tries) {
    if (state_ == State::failed || pending_.empty()) return;
    for (int tried = 0; tried < tries && state_ == State::unopened; ++tried) open(historyBusyTimeoutMs);
    if (state_ == State::unopened) {
        pending_.clear();
        return fail(std::string(lockedOutReason));
    }
    if (state_ != State::open) return;
    for (int tried = 0; tried < tries; ++tried) {
        if (writePending(historyBusyTimeoutMs) || state_ != State::open) return;
    }
    const std::size_t lost = pending_.size();
    pending_.clear();
    fail("it stayed locked by another program; " + std::to_string(lost) + " decision" +
         (lost == 1 ? "" : "s") + " could not be kept");
}

void SqliteHistory::open(int busyTimeoutMs) {
    if (!sql_) sql_ = loadSqliteLibrary();
    if (!sql_) {
        state_ = State::failed;
        fault_ =
            "twentyone: no history: the SQLite library (libsqlite3.so.0) is not installed; install the "
            "Debian "
            "package libsqlite3-0";
        return;
    }
    const HistoryFolder folder = findHistoryFolder(file_.parent_path(), true);
    if (folder.outcome != HistoryFolder::Outcome::found) return fail(folder.fault);
    folder_ = folder.resolved;
    const std::filesystem::path real = folder_ / file_.filename();
    HistoryFileHeader header = checkHistoryFile(real);
    if (header.check == HistoryFileCheck::unreadable && header.error == ENOENT) {
        if (std::string error = makeHistoryFile(*sql_, real); !error.empty()) return fail(error);
        header = checkHistoryFile(real);
    }
    if (const auto refusal = refusalOf(header)) return fail(*refusal);
    std::string error = openDatabase(busyTimeoutMs);
    if (error.empty()) error = startRun();
    if (error.empty()) {
        state_ = State::open;
        return;
    }
    close();
    // Locked by another run: the decisions wait, and the open is tried
    // again while keys are waited for and with the next decision.
    if (error == lockedOutReason) return;
    fail(error);
}

// Opens the file that is there, checks what SQLite reads of it and brings
// its schema up to date; the reason, or "".
std::string SqliteHistory::openDatabase(int busyTimeoutMs) {
    const std::filesystem::path real = folder_ / file_.filename();
    // No link is followed: the folders' were resolved, the file's own is refused.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    if (sql_->open_v2(real.c_str(), &database_, flags, nullptr) != SQLITE_OK) return reasonOfLastFailure();
    sql_->busy_timeout(database_, busyTimeoutMs);
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    sqlite3_stmt* statement = nullptr;
    if (sql_->prepare_v2(database_, headerValues, -1, &statement, nullptr) != SQLITE_OK ||
        sql_->step(statement) != SQLITE_ROW) {
        // The reason before the finalize, which leaves none.
        const std::string reason = reasonOfLastFailure();
        sql_->finalize(statement);
        return reason;
    }
    applicationId = sql_->column_int64(statement, 0);
    version = sql_->column_int64(statement, 1);
    sql_->finalize(statement);
    if (version > historySchemaVersion) return newerSchemaReason(version);
    if (version > 0 && applicationId != historyApplicationId) return "it is another program's database";

    // Once a run: an open tried again after a lock reads the pages no more.
    if (!quickChecked_) {
        if (std::string error = checkPages(); !error.empty()) return error;
        quickChecked_ = true;
    }

    // A file made empty by hand, or at schema 0, is set up here.
    // The upgrade is one transaction: when it fails, nothing of it is kept.
    if (version < historySchemaVersion) {
        std::string error = upgradeHistorySchema(*sql_, database_);
        if (error == lockedOutReason) return error;
        if (!error.empty())
            return "it cannot be brought up to date from schema " + std::to_string(version) + " (" + error +
                   ") and is left as it was";
    }
    if (sql_->exec(database_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return reasonOfLastFailure();
    sql_->exec(database_, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return {};
}

// SQLite's quick check of every page; the reason the file is refused, or "".
std::string SqliteHistory::checkPages() {
    sqlite3_stmt* statement = nullptr;
    if (sql_->prepare_v2(database_, quickCheck, -1, &statement, nullptr) != SQLITE_OK ||
        sql_->step(statement) != SQLITE_ROW) {
        // The reason before the finalize, which leaves none.
        const std::string reason = reasonOfLastFailure();
        sql_->finalize(statement);
        return reason;
    }
    const auto* verdict = reinterpret_cast<const char*>(sql_->column_text(statement, 0));
    const bool whole = verdict != nullptr && std::strcmp(verdict, "ok") == 0;
    sql_->finalize(statement);
    return whole ? "" : damagedReason;
}

// The run's row, and the statement its decisions go in by; the reason, or "".
std::string SqliteHistory::startRun() {
    sqlite3_stmt* insertRun = nullptr;
    if (sql_->prepare_v2(database_, "INSERT INTO runs(started_at, drill) VALUES(?, ?)", -1, &insertRun,
                         nullptr) != SQLITE_OK)
        return reasonOfLastFailure();
    sql_->bind_int64(insertRun, 1, startedAt_);
    sql_->bind_int(insertRun, 2, drill_ ? 1 : 0);
    const int stepped = sql_->step(insertRun);
    const std::string error = stepped == SQLITE_DONE ? "" : reasonOfLastFailure();
    sql_->finalize(insertRun);
    if (!error.empty()) return error;
    run_ = sql_->last_insert_rowid(database_);
    if (sql_->prepare_v2(database_, insertDecisionText, -1, &insertDecision_, nullptr) != SQLITE_OK)
        return reasonOfLastFailure();
    return {};
}

// The decision's values into the insert's parameters; what the player had
// in sight is NULL when it is not known.
void SqliteHistory::bindDecision(const Decision& decision) {
    sql_->bind_int64(insertDecision_, 1, run_);
    sql_->bind_int64(insertDecision_, 2, decision.decidedAt);
    sql_->bind_int(insertDecision_, 3, decision.hardTotal);
    sql_->bind_int(insertDecision_, 4, decision.softTotal);
    sql_->bind_int(insertDecision_, 5, decision.dealerCard);
    sql_->bind_text(insertDecision_, 6, choiceText(decision.correct), -1, SQLITE_STATIC);
    sql_->bind_text(insertDecision_, 7, choiceText(decision.taken), -1, SQLITE_STATIC);
    sql_->bind_text(insertDecision_, 8, choiceText(decision.first), -1, SQLITE_STATIC);
    if (!decision.aids) {
        for (int parameter = 9; parameter <= 13; ++parameter) sql_->bind_null(insertDecision_, parameter);
        return;
    }
    const ChoiceAids& aids = *decision.aids;
    sql_->bind_int(insertDecision_, 9, aids.answerShown ? 1 : 0);
    sql_->bind_int(insertDecision_, 10, aids.chartOpened ? 1 : 0);
    sql_->bind_int(insertDecision_, 11, aids.warningShown ? 1 : 0);
    sql_->bind_int(insertDecision_, 12, aids.warningChanged ? 1 : 0);
    sql_->bind_int(insertDecision_, 13, aids.msToChoose);
}

// Every decision still waiting, in one transaction; false when the
// database stayed locked (they wait for the next try) or the history failed.
bool SqliteHistory::writePending(int busyTimeoutMs) {
    sql_->busy_timeout(database_, busyTimeoutMs);
    const auto failed = [this] {
        // The reason is the failing statement's, taken before the ROLLBACK.
        const std::string reason = reasonOfLastFailure();
        sql_->exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (reason != lockedOutReason) fail(reason);
        return false;
    };
    if (sql_->exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (const Decision& decision : pending_) {
        sql_->reset(insertDecision_);
        bindDecision(decision);
        const int stepped = sql_->step(insertDecision_);
        if (stepped != SQLITE_DONE) {
            const bool lost = failed();
            sql_->reset(insertDecision_);
            return lost;
        }
        sql_->reset(insertDecision_);
    }
    if (sql_->exec(database_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    written_ += static_cast<int>(pending_.size());
    pending_.clear();
    return true;
}

std::vector<PastRun> SqliteHistory::pastRuns() {
    HistoryReading reading =
        state_ == State::open ? readHistoryOn(*sql_, database_, folder_) : readHistory(file_);
    if (reading.outcome == HistoryReading::Outcome::fault && readFault_.empty())
        readFault_ = "twentyone: the history at " + file_.string() + " could not be read: " + reading.fault;
    if (reading.outcome != HistoryReading::Outcome::read) return {};
    return std::move(reading.runs);
}

std::string SqliteHistory::reasonOfLastFailure() const {
    return describeFailure(failureOf(*sql_, database_), folder_);
}

void SqliteHistory::fail(const std::string& reason) {
    state_ = State::failed;
    close();
    fault_ = "twentyone: the history at " + file_.string() + ": " + reason + "; this run keeps " +
             keptDecisions(written_);
}

void SqliteHistory::close() {
    if (!sql_) return;
    sql_->finalize(insertDecision_);
    insertDecision_ = nullptr;
    sql_->close_v2(database_);
    database_ = nullptr;
}

}  // namespace twentyone::platform
