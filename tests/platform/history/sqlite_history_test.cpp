// The history's file check, its schema upgrade, its making by many runs at
// once, a decision held over a lock, and files it must leave alone, on real
// files in a folder of the test's own.
#include "platform/history/sqlite_history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "decisions.h"
#include "memory_devices.h"
#include "platform/history/history_reader.h"
#include "platform/history/sqlite_failure.h"
#include "schema_one.h"
#include "temp_folder.h"

namespace twentyone::platform {
namespace {

namespace fs = std::filesystem;

// Each test's own folder.
struct Folder : testing::TempFolder {
    Folder() : TempFolder("twentyone-history-unit") {}
};

long long valueOf(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

fs::path databaseWith(const fs::path& folder, const std::string& name, const std::string& sql) {
    const fs::path file = folder / name;
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(database);
    return file;
}

using testing::contentsOf;
using testing::namesIn;

TEST(HistoryPath, StateHomeThenHomeThenNone) {
    EXPECT_EQ(historyPath("/s", "/h"), fs::path("/s/twentyone/history.sqlite3"));
    EXPECT_EQ(historyPath(nullptr, "/h"), fs::path("/h/.local/state/twentyone/history.sqlite3"));
    EXPECT_EQ(historyPath("relative", "/h"), fs::path("/h/.local/state/twentyone/history.sqlite3"));
    EXPECT_EQ(historyPath(nullptr, "hh"), std::nullopt) << "a relative HOME is ignored too";
    EXPECT_EQ(historyPath("relative", "hh"), std::nullopt);
    EXPECT_EQ(historyPath("", ""), std::nullopt);
    EXPECT_EQ(historyPath(nullptr, nullptr), std::nullopt);
}

// The check reads the header bytes alone: nothing is made beside the file.
TEST(HistoryFileCheck, TellsOursFromEverythingElseWithoutMakingAFile) {
    const Folder folder;
    const std::string ours = "PRAGMA application_id = " + std::to_string(historyApplicationId) + ";";
    std::ofstream(folder.path / "text")
        << "not a database at all, though long enough to be read as one......."
           "..........................................";
    std::ofstream(folder.path / "empty");
    const struct {
        fs::path file;
        HistoryFileCheck check;
    } cases[] = {
        {folder.path / "text", HistoryFileCheck::notADatabase},
        {folder.path / "empty", HistoryFileCheck::empty},
        {folder.path, HistoryFileCheck::notADatabase},
        {folder.path / "missing", HistoryFileCheck::unreadable},
        {databaseWith(folder.path, "plain", "CREATE TABLE t(x);"), HistoryFileCheck::anotherProgramsDatabase},
        {databaseWith(folder.path, "newer", ours + "PRAGMA user_version = 3;"),
         HistoryFileCheck::newerSchema},
        {databaseWith(folder.path, "schema0", ours), HistoryFileCheck::ours},
        {databaseWith(folder.path, "schema1", ours + "PRAGMA user_version = 1;"), HistoryFileCheck::ours},
        {databaseWith(folder.path, "schema2", ours + "PRAGMA user_version = 2;"), HistoryFileCheck::ours},
    };
    const auto countFiles = [&] { return std::distance(fs::directory_iterator(folder.path), {}); };
    const auto filesBefore = countFiles();
    for (const auto& c : cases) EXPECT_EQ(checkHistoryFile(c.file).check, c.check) << c.file;
    EXPECT_EQ(countFiles(), filesBefore);
}

TEST(HistorySchema, ZeroIsBroughtUpToDateAndAnUpToDateFileStaysAsItIs) {
    const Folder folder;
    const fs::path file = folder.path / "h.sqlite3";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(upgradeHistorySchema(*loadSqliteLibrary(), database), "");
    EXPECT_EQ(valueOf(database, "PRAGMA user_version"), historySchemaVersion);
    EXPECT_EQ(valueOf(database, "PRAGMA application_id"), historyApplicationId);
    EXPECT_EQ(valueOf(database, "SELECT count(*) FROM sqlite_schema WHERE name IN ('runs', 'decisions')"), 2);
    sqlite3_exec(database, "INSERT INTO runs(started_at) VALUES(1)", nullptr, nullptr, nullptr);
    EXPECT_EQ(upgradeHistorySchema(*loadSqliteLibrary(), database), "");
    EXPECT_EQ(valueOf(database, "SELECT count(*) FROM runs"), 1) << "an up-to-date file is left alone";
    EXPECT_NE(sqlite3_exec(database, "INSERT INTO decisions(run, choice) VALUES(1, 'double')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    EXPECT_EQ(checkHistoryFile(file).check, HistoryFileCheck::ours);
}

// A file of schema 1 is brought up to date at the first decision, in one
// transaction: every row kept, the old ones' choice their first and what the
// player had in sight unknown (NULL); the new decision keeps all of it.
TEST(HistorySchema, OneIsBroughtUpToTwoAtTheFirstDecisionKeepingEveryRow) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    ASSERT_TRUE(makeSchemaOneHistory(file));
    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory history(file, wallClock);
    history.keep({13, 13, 4, Choice::stand, Choice::hit, Choice::stand,
                  ChoiceAids{false, true, true, true, 3200}, 1700000005});
    ASSERT_EQ(history.fault(), "");
    history.flush();

    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(valueOf(database, "PRAGMA user_version"), 2);
    EXPECT_EQ(valueOf(database, "SELECT count(*) FROM runs"), 3);
    EXPECT_EQ(valueOf(database, "SELECT count(*) FROM decisions"), 4);
    EXPECT_EQ(valueOf(database,
                      "SELECT count(*) FROM decisions WHERE run <= 2 AND first_choice = choice"
                      " AND answer_shown IS NULL AND chart_opened IS NULL AND warning_shown IS NULL"
                      " AND warning_changed IS NULL AND ms_to_choose IS NULL"),
              3);
    EXPECT_EQ(valueOf(database,
                      "SELECT count(*) FROM decisions WHERE run = 3 AND decided_at = 1700000005"
                      " AND first_choice = 'hit' AND choice = 'stand' AND correct_choice = 'stand'"
                      " AND answer_shown = 0 AND chart_opened = 1 AND warning_shown = 1"
                      " AND warning_changed = 1 AND ms_to_choose = 3200"),
              1);
    sqlite3_close(database);
}

// An upgrade that fails half-way (here a trigger of the user's own refuses
// the filling of the first choices, after the new columns were added) is
// undone whole: the file keeps its bytes, the run plays on without it.
TEST(HistorySchema, AnUpgradeThatFailsHalfWayLeavesTheFileAsItWas) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    ASSERT_TRUE(makeSchemaOneHistory(
        file,
        "CREATE TRIGGER kept BEFORE UPDATE ON decisions BEGIN SELECT RAISE(ABORT, 'left as it is'); END;"));
    const std::string before = contentsOf(file);
    const std::set<std::string> namesBefore = namesIn(file.parent_path());
    {
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        history.keep(testing::decisionOf(12, 12, 10, true, false));
        EXPECT_NE(history.fault().find(
                      ": it cannot be brought up to date from schema 1 (left as it is) and is left "
                      "as it was; "),
                  std::string::npos)
            << history.fault();
        EXPECT_NE(history.fault().find("this run keeps none"), std::string::npos) << history.fault();
    }
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_EQ(namesIn(file.parent_path()), namesBefore);
    const HistoryReading reading = readHistory(file);
    ASSERT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
    EXPECT_EQ(reading.runs.size(), 2u);
}

// A decision that finds the database locked waits and goes in with the next.
TEST(SqliteHistory, ADecisionLockedOutIsWrittenWithTheNext) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory history(file, wallClock);
    history.keep(testing::decisionOf(12, 12, 10, true, false));
    ASSERT_EQ(history.fault(), "");
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    history.keep(testing::decisionOf(13, 13, 2, false, false));
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);

    history.keep(testing::decisionOf(8, 18, 9, false, true));
    EXPECT_EQ(history.fault(), "");
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 3);
    EXPECT_EQ(
        valueOf(other, "SELECT count(*) FROM decisions WHERE hard_total = 13 AND correct_choice = 'stand'"),
        1);
    EXPECT_EQ(valueOf(other, "SELECT started_at FROM runs"), 1700000000);
    sqlite3_close(other);
}

// At the end of a run that ends by itself the last decision waits out a lock
// that another run lets go of within the tries; one try gives it up.
TEST(SqliteHistory, TheEndOfARunWaitsOutABriefLockAndOneTryDoesNot) {
    for (const bool endedByItself : {true, false}) {
        const Folder folder;
        const fs::path file = folder.path / "twentyone" / "history.sqlite3";
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        history.keep(testing::decisionOf(12, 12, 10, true, false));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        history.keep(testing::decisionOf(13, 13, 2, false, false));  // locked out: it waits
        if (endedByItself) {
            std::thread letGo([other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(3 * historyBusyTimeoutMs));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            });
            history.flush(historyEndOfRunTries);
            letGo.join();
            EXPECT_EQ(history.fault(), "");
            EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 2);
        } else {
            history.flush(1);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            EXPECT_NE(history.fault().find("1 decision could not be kept"), std::string::npos)
                << history.fault();
            EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 1);
        }
        sqlite3_close(other);
    }
}

// Another run holding the lock when the history first opens: the decision
// waits, the open is tried again with the next, and both are kept.
TEST(SqliteHistory, AnOpenLockedOutIsTriedAgainWithTheNextDecision) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    fs::create_directories(file.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(upgradeHistorySchema(*loadSqliteLibrary(), other), "");
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = WAL; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);

    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory history(file, wallClock);
    history.keep(testing::decisionOf(12, 12, 10, true, false));
    EXPECT_EQ(history.fault(), "");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    history.keep(testing::decisionOf(13, 13, 2, false, false));
    history.flush();
    EXPECT_EQ(history.fault(), "");
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 2);
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM runs"), 1);
    sqlite3_close(other);
}

// The run's row says whether it was a drill.
TEST(SqliteHistory, ADrillRunIsMarkedInItsRow) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    for (const bool drill : {false, true}) {
        testing::VirtualClock wallClock = testing::clockAt(1700000000 + (drill ? 1 : 0));
        SqliteHistory history(file, wallClock, drill);
        history.keep(testing::decisionOf(12, 12, 10, true, false));
        ASSERT_EQ(history.fault(), "");
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(valueOf(database, "SELECT drill FROM runs WHERE started_at = 1700000000"), 0);
    EXPECT_EQ(valueOf(database, "SELECT drill FROM runs WHERE started_at = 1700000001"), 1);
    sqlite3_close(database);
}

// Runs that make their first decision on a new history at the same moment,
// each a process of its own: none is refused, none loses a decision, and
// the file is never removed under another.
TEST(SqliteHistory, RunsMakingANewHistoryAtOnceEachKeepAllOfTheirs) {
    constexpr int rounds = 8;
    constexpr int runs = 12;
    constexpr int decisions = 3;
    for (int round = 0; round < rounds; ++round) {
        const Folder folder;
        const fs::path file = folder.path / "twentyone" / "history.sqlite3";
        fs::create_directory(file.parent_path());
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, file.parent_path().c_str(), IN_DELETE | IN_MOVED_FROM), 0);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int run = 0; run < runs; ++run) {
            const pid_t child = fork();
            if (child == 0) {
                ::close(go[1]);
                char byte = 0;
                while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
                }
                bool kept = false;
                {
                    testing::VirtualClock wallClock = testing::clockAt(1700000000 + run);
                    SqliteHistory history(file, wallClock);
                    for (int decision = 0; decision < decisions; ++decision)
                        history.keep(testing::decisionOf(12, 12, 10, true, false));
                    history.flush(historyEndOfRunTries);
                    kept = history.fault().empty();
                    if (!kept) std::fprintf(stderr, "%s\n", history.fault().c_str());
                }
                ::_exit(kept ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);  // all start together
        int refused = 0;
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++refused;
        }
        EXPECT_EQ(refused, 0) << "round " << round;
        alignas(inotify_event) char events[64 * 1024];
        const ssize_t length = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0) {
                EXPECT_STRNE(event->name, "history.sqlite3") << "round " << round;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        ::close(watch);
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        EXPECT_EQ(valueOf(database, "SELECT count(*) FROM runs"), runs) << "round " << round;
        EXPECT_EQ(valueOf(database, "SELECT count(*) FROM decisions"), runs * decisions) << "round " << round;
        sqlite3_close(database);
        EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"history.sqlite3"}) << "round " << round;
        if (HasFailure()) break;
    }
}

// The folders on the way to the history are the user's business: links
// there are followed, by the writer and the readers alike. The file itself
// as a link is refused, and what it points at is left alone.
TEST(SqliteHistory, LinksOnTheWayAreFollowedAndTheFileAsALinkIsRefused) {
    const struct {
        const char* name;
        bool fileIsALink;
    } cases[] = {
        {"the state folder a link", false}, {"its own folder a link", false}, {"the file a link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder;
        const fs::path elsewhere = folder.path / "elsewhere";
        fs::create_directory(elsewhere);
        fs::path state = folder.path / "state";
        fs::path kept = elsewhere / "twentyone" / "history.sqlite3";
        if (std::string(c.name) == "the state folder a link") {
            fs::create_directory_symlink(elsewhere, state);
        } else {
            fs::create_directory(state);
            fs::create_directory(elsewhere / "twentyone");
            if (c.fileIsALink) {
                fs::create_directory(state / "twentyone");
                testing::VirtualClock wallClock = testing::clockAt(1);
                SqliteHistory(kept, wallClock).keep(testing::decisionOf(12, 12, 10, true, false));
                fs::create_symlink(kept, state / "twentyone" / "history.sqlite3");
            } else {
                fs::create_directory_symlink(elsewhere / "twentyone", state / "twentyone");
            }
        }
        const fs::path file = state / "twentyone" / "history.sqlite3";
        const std::string before = c.fileIsALink ? contentsOf(kept) : "";
        {
            testing::VirtualClock wallClock = testing::clockAt(1700000000);
            SqliteHistory history(file, wallClock);
            history.keep(testing::decisionOf(13, 13, 2, false, false));
            if (c.fileIsALink) {
                EXPECT_EQ(history.fault(), "twentyone: the history at " + file.string() +
                                               ": it is a symbolic link, which the history does not follow;"
                                               " this run keeps none");
            } else {
                EXPECT_EQ(history.fault(), "");
            }
        }
        const HistoryReading reading = readHistory(file);
        if (c.fileIsALink) {
            EXPECT_EQ(contentsOf(kept), before);
            EXPECT_EQ(reading.fault, "it is a symbolic link, which the history does not follow");
        } else {
            ASSERT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
            ASSERT_EQ(reading.runs.size(), 1u);
            EXPECT_EQ(reading.runs[0].decisions.size(), 1u);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
        }
    }
}

// Only the program's own folder is made, inside a state folder that is
// there: a missing state folder is one line that says what to make.
TEST(SqliteHistory, NoFolderAboveItsOwnIsMade) {
    const Folder folder;
    const fs::path state = folder.path / "home" / ".local" / "state";
    const fs::path file = state / "twentyone" / "history.sqlite3";
    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory history(file, wallClock);
    history.keep(testing::decisionOf(12, 12, 10, true, false));
    EXPECT_EQ(history.fault(), "twentyone: the history at " + file.string() + ": the folder " +
                                   state.string() + " does not exist: make it (mkdir -p " + state.string() +
                                   ") for a history to be kept; this run keeps none");
    EXPECT_TRUE(fs::is_empty(folder.path));
}

// A real history of a few hundred pages, then damaged as a disk or a
// careless program damages one.
fs::path historyOfManyPages(const fs::path& folder) {
    const fs::path file = folder / "twentyone" / "history.sqlite3";
    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory(file, wallClock).keep(testing::decisionOf(12, 12, 10, true, false));
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(
        database,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
        " INSERT INTO decisions(run, decided_at, hard_total, soft_total, dealer_card, correct_choice,"
        " choice) SELECT 1, 1700000000 + i, 12, 12, 10, 'hit', 'stand' FROM n",
        nullptr, nullptr, nullptr);
    sqlite3_close(database);
    return file;
}

void damage(const fs::path& file, bool randomBytes) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    const auto size = static_cast<std::streamoff>(fs::file_size(file));
    std::string bytes(randomBytes ? 3000 : 4096, '\0');
    if (randomBytes) {
        std::mt19937 random(26);
        for (char& byte : bytes) byte = static_cast<char>(random());
    }
    stream.seekp(randomBytes ? size / 2 - 1000 : size - 4096);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string integrityOf(const fs::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string verdict = "no answer";
    if (sqlite3_prepare_v2(database, "PRAGMA integrity_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return verdict;
}

// A file SQLite finds damaged is left byte for byte as it was, with one
// line that says so and what to do; the readers say the same.
TEST(SqliteHistory, ADamagedFileIsLeftAsItWasWithOneLineSayingWhatToDo) {
    for (const bool randomBytes : {true, false}) {
        SCOPED_TRACE(randomBytes ? "3000 random bytes inside" : "the last page zeroed");
        const Folder folder;
        const fs::path file = historyOfManyPages(folder.path);
        damage(file, randomBytes);
        ASSERT_NE(integrityOf(file), "ok");
        const std::string before = contentsOf(file);
        testing::VirtualClock wallClock = testing::clockAt(1700000100);
        SqliteHistory history(file, wallClock);
        // A drill reads it before the first decision: no runs, and the line why.
        EXPECT_TRUE(history.pastRuns().empty());
        EXPECT_TRUE(history.readFault().starts_with("twentyone: the history at " + file.string() +
                                                    " could not be read: it is damaged ("))
            << history.readFault();
        history.keep(testing::decisionOf(13, 13, 2, false, false));
        EXPECT_NE(history.fault().find(": it is damaged ("), std::string::npos) << history.fault();
        EXPECT_NE(history.fault().find("move it aside"), std::string::npos) << history.fault();
        EXPECT_EQ(history.fault().find('\n'), std::string::npos) << history.fault();
        EXPECT_EQ(contentsOf(file), before);
        EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"history.sqlite3"});
        const HistoryReading reading = readHistory(file);
        EXPECT_EQ(reading.outcome, HistoryReading::Outcome::fault);
        EXPECT_TRUE(reading.fault.starts_with("it is damaged (")) << reading.fault;
        EXPECT_EQ(contentsOf(file), before);
    }
}

// The fault line counts what this run kept before it: none, one, several.
TEST(SqliteHistory, TheFaultLineCountsTheDecisionsKept) {
    const struct {
        int keptBefore;
        const char* ending;
    } cases[] = {{1, "; this run keeps only its first decision"},
                 {2, "; this run keeps only its first 2 decisions"}};
    for (const auto& c : cases) {
        const Folder folder;
        const fs::path file = folder.path / "twentyone" / "history.sqlite3";
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        for (int kept = 0; kept < c.keptBefore; ++kept)
            history.keep(testing::decisionOf(12, 12, 10, true, false));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER refuse BEFORE INSERT ON decisions"
                               " BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
        history.keep(testing::decisionOf(13, 13, 2, false, false));
        EXPECT_EQ(history.fault(),
                  "twentyone: the history at " + file.string() + ": refused by a trigger" + c.ending);
    }
}

// A decision locked out is tried again by retry(), which takes it in once
// the lock is gone.
TEST(SqliteHistory, ADecisionLockedOutIsTakenInByARetryOnceTheLockIsGone) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    testing::VirtualClock wallClock = testing::clockAt(1700000000);
    SqliteHistory history(file, wallClock);
    history.keep(testing::decisionOf(12, 12, 10, true, false));
    EXPECT_FALSE(history.pending());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    history.keep(testing::decisionOf(13, 13, 2, false, false));
    history.retry();
    EXPECT_TRUE(history.pending());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    history.retry();
    EXPECT_FALSE(history.pending());
    EXPECT_EQ(history.fault(), "");
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 2);
    sqlite3_close(other);
}

// The cause a user can act on, whatever SQLite's own words for it.
TEST(SqliteFailureText, NamesTheRealCause) {
    const fs::path folder = "/";
    const struct {
        int code;
        int systemError;
        const char* message;
        std::string reason;
    } cases[] = {
        {SQLITE_CANTOPEN, EMFILE, "unable to open database file", "too many files are open (ulimit -n)"},
        {SQLITE_FULL, ENOSPC, "database or disk is full", "no room is left on its disk"},
        {SQLITE_IOERR_WRITE, ENOSPC, "disk I/O error", "no room is left on its disk"},
        {SQLITE_IOERR_WRITE, EFBIG, "disk I/O error",
         "no room is left under the file size limit (ulimit -f)"},
        {SQLITE_IOERR_FSYNC, EIO, "disk I/O error", "disk I/O error: Input/output error"},
        {SQLITE_BUSY_SNAPSHOT, 0, "database is locked", "it is locked by another program"},
        {SQLITE_CORRUPT, 0, "database disk image is malformed",
         "it is damaged (database disk image is malformed) and is left as it was: move it aside to start a "
         "new "
         "history"},
        {SQLITE_NOTADB, 0, "file is not a database",
         "it is damaged (file is not a database) and is left as it was: move it aside to start a new "
         "history"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeFailure({c.code, c.systemError, c.message}, folder), c.reason) << c.message;
}

// The VFS below every connection of this process, counting the syncs of
// the disk that SQLite asks for.
struct SyncCounter {
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs counting{};
    static inline sqlite3_io_methods methods{};
    static inline int syncs = 0;

    static sqlite3_file* of(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* counted = reinterpret_cast<File*>(file);
        counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
        const int opened = real->xOpen(real, name, counted->real, flags, outFlags);
        file->pMethods = counted->real->pMethods != nullptr ? &methods : nullptr;
        return opened;
    }
    static void install() {
        real = sqlite3_vfs_find(nullptr);
        counting = *real;
        counting.zName = "sync-counter";
        counting.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        counting.xOpen = open;
        methods = {
            3,
            [](sqlite3_file* f) { return of(f)->pMethods->xClose(of(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return of(f)->pMethods->xRead(of(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return of(f)->pMethods->xWrite(of(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 s) { return of(f)->pMethods->xTruncate(of(f), s); },
            [](sqlite3_file* f, int flags) {
                ++syncs;
                return of(f)->pMethods->xSync(of(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* s) { return of(f)->pMethods->xFileSize(of(f), s); },
            [](sqlite3_file* f, int l) { return of(f)->pMethods->xLock(of(f), l); },
            [](sqlite3_file* f, int l) { return of(f)->pMethods->xUnlock(of(f), l); },
            [](sqlite3_file* f, int* r) { return of(f)->pMethods->xCheckReservedLock(of(f), r); },
            [](sqlite3_file* f, int op, void* a) { return of(f)->pMethods->xFileControl(of(f), op, a); },
            [](sqlite3_file* f) { return of(f)->pMethods->xSectorSize(of(f)); },
            [](sqlite3_file* f) { return of(f)->pMethods->xDeviceCharacteristics(of(f)); },
            [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
                return of(f)->pMethods->xShmMap(of(f), p, s, e, m);
            },
            [](sqlite3_file* f, int o, int n, int fl) { return of(f)->pMethods->xShmLock(of(f), o, n, fl); },
            [](sqlite3_file* f) { of(f)->pMethods->xShmBarrier(of(f)); },
            [](sqlite3_file* f, int d) { return of(f)->pMethods->xShmUnmap(of(f), d); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return of(f)->pMethods->xFetch(of(f), o, n, p);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) { return of(f)->pMethods->xUnfetch(of(f), o, p); },
        };
        sqlite3_vfs_register(&counting, 1);
    }
    static void remove() { sqlite3_vfs_unregister(&counting); }
};

// A decision's commit is in the log, which a killed program cannot lose,
// without waiting for the disk: only a checkpoint syncs.
TEST(SqliteHistory, ADecisionsCommitWaitsForNoSyncOfTheDisk) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    SyncCounter::install();
    {
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        history.keep(testing::decisionOf(12, 12, 10, true, false));
        ASSERT_EQ(history.fault(), "");
        SyncCounter::syncs = 0;
        for (int decision = 0; decision < 20; ++decision)
            history.keep(testing::decisionOf(13, 13, 2, false, false));
        EXPECT_EQ(SyncCounter::syncs, 0);
    }
    SyncCounter::remove();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(valueOf(database, "SELECT count(*) FROM decisions"), 21);
    sqlite3_close(database);
}

}  // namespace
}  // namespace twentyone::platform
