// The learner's history on the real program: every decision written as it
// is taken (a SIGKILL loses none), two runs at once both kept, an older
// schema brought up to date, --no-history, and every fault of the history
// costing nothing but itself: the game plays on, one line on standard error
// after the terminal is back, the file left byte for byte and nothing made
// beside it. Every test has a state folder of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "schema_one.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int ourApplicationId = 0x54774331;

class StateFolder {
public:
    StateFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/twentyone-history-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path folder() const { return path_ / "twentyone"; }
    fs::path file() const { return folder() / "history.sqlite3"; }

private:
    fs::path path_;
};

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.insert(entry.path().filename());
    return names;
}

// A connection of the test's own; closed at the end of the scope.
struct Database {
    explicit Database(const fs::path& file) { sqlite3_open(file.c_str(), &handle); }
    ~Database() { sqlite3_close(handle); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool run(const std::string& sql) {
        return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    long long value(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long result = -1;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* handle = nullptr;
};

// The clock frozen (the same cards every time), the history in the folder.
Launch launchIn(const fs::path& stateHome, std::vector<std::string> arguments = {}) {
    Launch launch = atFiveSecondsPastSevenMinutes(std::move(arguments));
    launch.setEnvironment("XDG_STATE_HOME", stateHome.string());
    return launch;
}

// The menu with the Warning switch off (a stand is taken as it is), then
// Play and a stand at each of the first `decisions` hands, each to its
// settlement's question.
::testing::AssertionResult standInHands(PtyTerminal& terminal, int decisions) {
    if (const auto menu = reachMenu(terminal); !menu) return menu;
    terminal.send("w");
    if (!terminal.waitUntil([&] { return rowShows(terminal, warningStateRow, "Warning is OFF"); }))
        return ::testing::AssertionFailure() << "the Warning switch stays on:\n" << terminal.screenText();
    terminal.send("p");
    for (int decision = 0; decision < decisions; ++decision) {
        if (decision > 0) terminal.send("p");
        if (!terminal.waitUntil([&] { return waitsForAChoice(terminal); }))
            return ::testing::AssertionFailure() << "no decision " << decision << ":\n"
                                                 << terminal.screenText();
        terminal.send("s");
        if (!terminal.waitUntil([&] { return rowShows(terminal, choiceRow, quitBox); }))
            return ::testing::AssertionFailure() << "no settlement " << decision << ":\n"
                                                 << terminal.screenText();
    }
    if (!rowShows(terminal, scoreboardRow, "BlackJacks= 0"))
        return ::testing::AssertionFailure() << "a natural asked nothing:\n" << terminal.screenText();
    return ::testing::AssertionSuccess();
}

// Q at the settlement, Q at the menu: the verdict and code 0.
::testing::AssertionResult quitsWithTheVerdict(PtyTerminal& terminal) {
    terminal.send("q");
    if (const auto menu = showsMenu(terminal); !menu) return menu;
    terminal.send("q");
    const Ending ending = terminal.waitForExit();
    if (ending.exitCode != 0) return ::testing::AssertionFailure() << "exit code " << ending.exitCode;
    if (!terminal.waitForText("Your play:")) return ::testing::AssertionFailure() << terminal.screenText();
    return ::testing::AssertionSuccess();
}

// Every row at its full width, one after the other: a line longer than the
// terminal reads whole across its wraps.
std::string screenAsOneLine(const PtyTerminal& terminal) {
    std::string text;
    for (int row = 1; row <= terminal.rows(); ++row) {
        std::string line = terminal.row(row);
        line.resize(static_cast<std::size_t>(terminal.columns()), ' ');
        text += line;
    }
    return text;
}

::testing::AssertionResult saysOnStderr(PtyTerminal& terminal, const std::string& line) {
    if (terminal.waitUntil([&] { return screenAsOneLine(terminal).find(line) != std::string::npos; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line '" << line << "':\n" << terminal.screenText();
}

TEST(History, ASigkillAfterKDecisionsLeavesKRows) {
    const StateFolder state;
    PtyTerminal terminal(launchIn(state.path()));
    ASSERT_TRUE(standInHands(terminal, 3));
    terminal.signal(SIGKILL);
    EXPECT_EQ(terminal.waitForExit().signal, SIGKILL);

    Database database(state.file());
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions"), 3);
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE choice = 'stand' AND run = 1"), 3);
    EXPECT_EQ(
        database.value("SELECT count(*) FROM decisions WHERE first_choice = 'stand' AND answer_shown = 0"
                       " AND chart_opened = 0 AND warning_shown = 0 AND warning_changed = 0"
                       " AND ms_to_choose >= 0"),
        3);
    EXPECT_EQ(database.value("SELECT count(*) FROM runs"), 1);
    EXPECT_EQ(database.value("PRAGMA user_version"), 2);
    EXPECT_EQ(database.value("PRAGMA application_id"), ourApplicationId);
    EXPECT_EQ(fs::status(state.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(History, TwoRunsAtOnceBothKeepAllOfTheirs) {
    const StateFolder state;
    std::vector<std::unique_ptr<PtyTerminal>> terminals =
        startAll({launchIn(state.path()), launchIn(state.path())});
    for (auto& terminal : terminals) ASSERT_TRUE(reachMenu(*terminal));
    // Both play side by side: their decisions interleave in one database.
    for (auto& terminal : terminals) {
        terminal->send("wp");
    }
    for (int decision = 0; decision < 3; ++decision) {
        for (auto& terminal : terminals) {
            if (decision > 0) terminal->send("p");
            ASSERT_TRUE(terminal->waitUntil([&] { return waitsForAChoice(*terminal); }))
                << terminal->screenText();
        }
        for (auto& terminal : terminals) terminal->send("s");
        for (auto& terminal : terminals)
            ASSERT_TRUE(terminal->waitUntil([&] { return rowShows(*terminal, choiceRow, quitBox); }));
    }
    for (auto& terminal : terminals) {
        ASSERT_TRUE(quitsWithTheVerdict(*terminal));
        EXPECT_FALSE(terminal->screenText().find("twentyone: the history") != std::string::npos)
            << terminal->screenText();
    }
    Database database(state.file());
    EXPECT_EQ(database.value("SELECT count(*) FROM runs"), 2);
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE run = 1"), 3);
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE run = 2"), 3);
}

// A drill keeps its decisions as ordinary play does, in a run marked a
// drill, and the report after the verdict says so.
TEST(History, ADrillIsKeptAsADrillRunAndItsReportSaysSo) {
    const StateFolder state;
    PtyTerminal terminal(launchIn(state.path(), {"--drill"}));
    ASSERT_TRUE(standInHands(terminal, 3));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_TRUE(terminal.waitForText("This run was a drill")) << terminal.screenText();

    Database database(state.file());
    EXPECT_EQ(database.value("SELECT drill FROM runs WHERE run = 1"), 1);
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE run = 1"), 3);
}

TEST(History, NoHistoryKeepsNothingAndMakesNothing) {
    const StateFolder state;
    PtyTerminal terminal(launchIn(state.path(), {"--no-history"}));
    ASSERT_TRUE(standInHands(terminal, 1));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_TRUE(namesIn(state.path()).empty());
    EXPECT_EQ(terminal.screenText().find("twentyone: the history"), std::string::npos);
    EXPECT_EQ(terminal.screenText().find("Your history"), std::string::npos);
    EXPECT_EQ(terminal.screenText().find("Your level"), std::string::npos);
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct ProgressRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `twentyone --progress` with no terminal anywhere: standard input from
// /dev/null, standard output through a pipe, standard error into a file.
// libraryPath: where the program's libraries are looked for first; asUser: a
// command that runs it as another user.
ProgressRun progressIn(const StateFolder& state, const std::string& libraryPath = "",
                       const std::string& asUser = "") {
    const fs::path errors = state.path() / "progress-errors";
    const std::string libraries = libraryPath.empty() ? "" : "LD_LIBRARY_PATH='" + libraryPath + "' ";
    const std::string command = libraries + "XDG_STATE_HOME='" + state.path().string() + "' " + asUser +
                                " '" TWENTYONE_BINARY "' --progress </dev/null 2>'" + errors.string() + "'";
    ProgressRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t length = 0; (length = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, length);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.err = contentsOf(errors);
    fs::remove(errors);
    return run;
}

// Two real runs, one decision and then two: the second's report compares
// it with the first, and --progress shows both runs from the file they wrote.
TEST(History, TheReportComparesThisRunWithTheOneBeforeAndTheProgressCountsBoth) {
    const StateFolder state;
    for (const int decisions : {1, 2}) {
        PtyTerminal terminal(launchIn(state.path()));
        ASSERT_TRUE(standInHands(terminal, decisions));
        ASSERT_TRUE(quitsWithTheVerdict(terminal));
        const std::string line = decisions == 1 ? "Your history begins with this run: "
                                                : "right at the first choice (1 decision).";
        EXPECT_TRUE(terminal.waitForText(line)) << terminal.screenText();
        if (decisions == 2) {
            EXPECT_TRUE(terminal.waitForText("This run: ")) << terminal.screenText();
        }
    }
    const ProgressRun progress = progressIn(state);
    EXPECT_EQ(progress.exitCode, 0);
    EXPECT_EQ(progress.err, "");
    EXPECT_TRUE(progress.out.starts_with("Percent correct in each cell")) << progress.out;
    EXPECT_EQ(progress.out.find('\x1b'), std::string::npos) << "no colours into a pipe";
    for (const char* line :
         {"\nThe last 2 runs and all of them", "\n      1               1 ", "\n      2               2 ",
          "\n    all               3 ", "\nCells to practise", "\nNext: "}) {
        EXPECT_NE(progress.out.find(line), std::string::npos) << line << "\n" << progress.out;
    }
    EXPECT_EQ(namesIn(state.path()), (std::set<std::string>{"twentyone"}));
}

// No history is one line and a success; a file that is not ours, one line
// on standard error and a failure, the file as it was.
TEST(History, ProgressWithoutAHistoryOrWithAFileNotOurs) {
    const StateFolder state;
    const ProgressRun none = progressIn(state);
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "No history yet: no decision of yours has been kept.\n");
    EXPECT_EQ(none.err, "");
    EXPECT_TRUE(namesIn(state.path()).empty());

    writeFile(state.file(), "someone else's notes, not a database");
    const ProgressRun foreign = progressIn(state);
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_EQ(foreign.out, "");
    EXPECT_EQ(foreign.err, "twentyone: the history at " + state.file().string() + ": it is not a database\n");
    EXPECT_EQ(contentsOf(state.file()), "someone else's notes, not a database");
    EXPECT_EQ(namesIn(state.folder()), std::set<std::string>{"history.sqlite3"});
}

// A history of schema 1 is brought up to date at the first decision with
// every row kept: the old rows' choice is their first, what the player had
// in sight not known; the report's level and --progress count them.
TEST(History, ASchemaOneHistoryIsBroughtUpToDateKeepingEveryRow) {
    const StateFolder state;
    ASSERT_TRUE(makeSchemaOneHistory(state.file()));
    const ProgressRun before = progressIn(state);
    EXPECT_EQ(before.exitCode, 0) << before.err;
    EXPECT_NE(before.out.find("\n    all               3 "), std::string::npos) << before.out;

    PtyTerminal terminal(launchIn(state.path()));
    ASSERT_TRUE(standInHands(terminal, 2));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_TRUE(terminal.waitForText("right at the first choice (all 3 decisions)."))
        << terminal.screenText();
    {
        Database database(state.file());
        EXPECT_EQ(database.value("PRAGMA user_version"), 2);
        EXPECT_EQ(database.value("SELECT count(*) FROM runs"), 3);
        EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE run <= 2 AND first_choice = choice"
                                 " AND answer_shown IS NULL AND ms_to_choose IS NULL"),
                  3);
        EXPECT_EQ(database.value("SELECT count(*) FROM decisions WHERE run = 3 AND ms_to_choose IS NOT NULL"),
                  2);
    }
    const ProgressRun after = progressIn(state);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.out.find("\n    all               5 "), std::string::npos) << after.out;
}

// A database of ours at schema 0, with nothing in it yet, made by hand.
TEST(History, AnOlderSchemaIsBroughtUpToDate) {
    const StateFolder state;
    fs::create_directories(state.folder());
    {
        Database made(state.file());
        ASSERT_TRUE(made.run("PRAGMA application_id = " + std::to_string(ourApplicationId)));
    }
    PtyTerminal terminal(launchIn(state.path()));
    ASSERT_TRUE(standInHands(terminal, 2));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));

    Database database(state.file());
    EXPECT_EQ(database.value("PRAGMA user_version"), 2);
    EXPECT_EQ(database.value("SELECT count(*) FROM decisions"), 2);
}

struct Fault {
    const char* name;
    // Makes the file (or not) in the folder; the state home to give.
    std::function<void(const StateFolder&)> prepare;
    std::string reason;
    std::vector<std::string> wrapper;  // between faketime and the program
    bool lockHeld = false;
    // Once the title shows, the program may open this many files beyond
    // those it holds (0: no limit set).
    int filesLeftOnceStarted = 0;
};

// The program's open files limited to those it holds and `more`, from
// outside: a limit set before the start would refuse the terminal itself,
// whose start needs a few files more than it keeps.
bool limitOpenFiles(pid_t pid, int more) {
    // faketime runs the program as its child.
    for (pid_t child = pid; child > 0;) {
        pid = child;
        std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
        child = 0;
        children >> child;
    }
    std::error_code error;
    int held = 0;
    for (auto at = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
         !error && at != fs::directory_iterator(); at.increment(error))
        ++held;
    const rlimit limit{static_cast<rlim_t>(held + more), static_cast<rlim_t>(held + more)};
    return !error && ::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

void makeDatabase(const fs::path& file, int applicationId, int userVersion, bool wal) {
    fs::create_directories(file.parent_path());
    Database made(file);
    made.run("PRAGMA application_id = " + std::to_string(applicationId));
    made.run("PRAGMA user_version = " + std::to_string(userVersion));
    made.run(
        "CREATE TABLE IF NOT EXISTS runs(run INTEGER PRIMARY KEY AUTOINCREMENT, started_at INTEGER,"
        " drill INTEGER NOT NULL DEFAULT 0)");
    if (wal) made.run("PRAGMA journal_mode = WAL");
}

// A history of ours of many pages with its last page zeroed.
void makeDamagedHistory(const StateFolder& state) {
    makeDatabase(state.file(), ourApplicationId, 1, true);
    {
        Database made(state.file());
        made.run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
            " INSERT INTO runs(started_at) SELECT i FROM n");
    }
    std::fstream file(state.file(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(fs::file_size(state.file())) - 4096);
    file.write(std::string(4096, '\0').data(), 4096);
}

void checkFault(const Fault& fault) {
    SCOPED_TRACE(fault.name);
    const StateFolder state;
    fault.prepare(state);
    const bool existed = fs::exists(state.file());
    const std::string before = existed ? contentsOf(state.file()) : "";
    const std::set<std::string> namesBefore = namesIn(state.folder());
    std::unique_ptr<Database> holder;
    if (fault.lockHeld) {
        holder = std::make_unique<Database>(state.file());
        ASSERT_TRUE(holder->run("BEGIN EXCLUSIVE"));
    }

    // Muted: under ulimit -f the sound server's client reports its own
    // failures on stderr, over the picture.
    Launch launch = launchIn(state.path(), {"--mute"});
    // After faketime, which needs its own files made first.
    launch.wrapper.insert(launch.wrapper.end(), fault.wrapper.begin(), fault.wrapper.end());
    PtyTerminal terminal(launch);
    if (fault.filesLeftOnceStarted > 0) {
        ASSERT_TRUE(showsTitle(terminal));
        ASSERT_TRUE(limitOpenFiles(terminal.programPid(), fault.filesLeftOnceStarted));
    }
    // The game plays on past the fault, hand after hand.
    ASSERT_TRUE(standInHands(terminal, 2));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    const std::string line =
        "twentyone: the history at " + state.file().string() + ": " + fault.reason + "; this run keeps none";
    EXPECT_TRUE(saysOnStderr(terminal, line));
    if (holder) holder->run("ROLLBACK");
    holder.reset();

    EXPECT_EQ(fs::exists(state.file()), existed);
    if (existed) {
        EXPECT_EQ(contentsOf(state.file()), before);
    }
    if (!fault.lockHeld) {
        EXPECT_EQ(namesIn(state.folder()), namesBefore) << "nothing made beside it";
    }
}

TEST(HistoryFaults, AFileNotOursIsLeftAsItWasAndTheGamePlaysOn) {
    const std::vector<Fault> faults = {
        {"not a database",
         [](const StateFolder& s) { writeFile(s.file(), "my notes, not a database\n"); },
         "it is not a database",
         {},
         false},
        {"another program's",
         [](const StateFolder& s) { makeDatabase(s.file(), 0, 3, false); },
         "it is another program's database",
         {},
         false},
        {"a newer schema",
         [](const StateFolder& s) { makeDatabase(s.file(), ourApplicationId, 3, false); },
         "it is of a newer version (schema 3) than this program knows (2)",
         {},
         false},
        {"an upgrade from schema 1 that fails half-way",
         [](const StateFolder& s) {
             makeSchemaOneHistory(s.file(),
                                  "CREATE TRIGGER kept BEFORE UPDATE ON decisions"
                                  " BEGIN SELECT RAISE(ABORT, 'left as it is'); END;");
         },
         "it cannot be brought up to date from schema 1 (left as it is) and is left as it was",
         {},
         false},
        {"damaged",
         makeDamagedHistory,
         "it is damaged (SQLite's quick check fails) and is left as it was: move it aside to start a new "
         "history",
         {},
         false},
    };
    for (const Fault& fault : faults) checkFault(fault);
}

// No room, under the file size limit or on the disk, is said as such.
TEST(HistoryFaults, NoRoomForTheHistoryIsOneLineAndTheGamePlaysOn) {
    const std::vector<Fault> faults = {
        {"the file size limit",
         [](const StateFolder&) {},
         "no room is left under the file size limit (ulimit -f)",
         {"sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\""},
         false},
        // The state folder on a file system of its own with 8 KiB, in a
        // mount namespace of the program's own: gone with the program.
        {"a full disk",
         [](const StateFolder&) {},
         "no room is left on its disk",
         {"unshare", "-rm", "sh", "-c",
          "mount -t tmpfs -o size=8k tmpfs \"$XDG_STATE_HOME\" && exec \"$0\" \"$@\""},
         false},
    };
    for (const Fault& fault : faults) checkFault(fault);
}

TEST(HistoryFaults, AHistoryThatCannotBeWrittenIsOneLineAndTheGamePlaysOn) {
    const std::vector<Fault> faults = {
        {"too many open files",
         [](const StateFolder&) {},
         "too many files are open (ulimit -n)",
         {},
         false,
         1},
        {"locked past the timeout",
         [](const StateFolder& s) {
             makeDatabase(s.file(), ourApplicationId, 1, true);
             Database made(s.file());
             made.run(
                 "CREATE TABLE decisions(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs,"
                 " decided_at INTEGER, hard_total INTEGER, soft_total INTEGER, dealer_card INTEGER,"
                 " correct_choice TEXT, choice TEXT)");
         },
         "it is locked by another program",
         {},
         true},
    };
    for (const Fault& fault : faults) checkFault(fault);
}

// A HOME that does not exist is not made, nor anything in it: one line
// says which folder to make.
TEST(HistoryFaults, AMissingStateFolderIsOneLineAndNothingIsMade) {
    const StateFolder state;
    const fs::path home = state.path() / "no-such-home";
    // Muted: the sound server's client makes folders of its own in HOME.
    Launch launch = atFiveSecondsPastSevenMinutes({"--mute"});
    launch.setEnvironment("HOME", home.string());
    PtyTerminal terminal(launch);
    ASSERT_TRUE(standInHands(terminal, 1));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    const std::string folder = (home / ".local" / "state").string();
    EXPECT_TRUE(saysOnStderr(terminal, "twentyone: the history at " + folder +
                                           "/twentyone/history.sqlite3: the folder " + folder +
                                           " does not exist: make it (mkdir -p " + folder +
                                           ") for a history to be kept; this run keeps none"));
    std::string made;
    for (const auto& entry : fs::recursive_directory_iterator(state.path()))
        made += entry.path().string() + " ";
    EXPECT_EQ(made, "");
}

// A new account has a home without .local/state: the convention's folders
// are made below it, readable by their owner only, and the history is kept.
TEST(History, ANewAccountsHomeGetsItsStateFolder) {
    const StateFolder home;
    Launch launch = atFiveSecondsPastSevenMinutes({"--mute"});
    launch.setEnvironment("HOME", home.path().string());
    PtyTerminal terminal(launch);
    ASSERT_TRUE(standInHands(terminal, 1));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_FALSE(saysOnStderr(terminal, "twentyone:"));
    for (const fs::path& folder : {home.path() / ".local", home.path() / ".local" / "state"})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    EXPECT_TRUE(fs::exists(home.path() / ".local" / "state" / "twentyone" / "history.sqlite3"));
}

// SQLite is opened at the first decision; without it the game plays on, no
// file is made, and one line says why and what to install; --progress says
// the same of a history it cannot read. The library is hidden behind files of
// its names that are not libraries, found first on LD_LIBRARY_PATH.
TEST(HistoryFaults, WithoutTheSqliteLibraryTheGamePlaysOnWithoutAHistory) {
    const StateFolder state;
    const StateFolder fakes;
    for (const char* name : {"libsqlite3.so.0", "libsqlite3.so"})
        writeFile(fakes.path() / name, "not a library\n");
    Launch launch = launchIn(state.path());
    launch.setEnvironment("LD_LIBRARY_PATH", fakes.path().string());
    PtyTerminal terminal(launch);
    ASSERT_TRUE(standInHands(terminal, 2));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_TRUE(saysOnStderr(terminal,
                             "twentyone: no history: the SQLite library (libsqlite3.so.0) is not installed; "
                             "install the Debian package libsqlite3-0"));
    EXPECT_FALSE(fs::exists(state.path() / "twentyone")) << "nothing made";

    // --progress cannot read a history that is there.
    {
        PtyTerminal maker(launchIn(state.path()));
        ASSERT_TRUE(standInHands(maker, 1));
        ASSERT_TRUE(quitsWithTheVerdict(maker));
    }
    const ProgressRun progress = progressIn(state, fakes.path().string());
    EXPECT_EQ(progress.exitCode, 1);
    EXPECT_EQ(progress.err, "twentyone: the history at " + state.file().string() +
                                ": the SQLite library (libsqlite3.so.0) is not installed; install the Debian "
                                "package libsqlite3-0\n");
}

// A history of ours with its whole schema, in WAL, as a run leaves it.
void makeHistory(const StateFolder& state) {
    makeDatabase(state.file(), ourApplicationId, 1, true);
    Database made(state.file());
    made.run(
        "CREATE TABLE decisions(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs,"
        " decided_at INTEGER, hard_total INTEGER, soft_total INTEGER, dealer_card INTEGER,"
        " correct_choice TEXT, choice TEXT)");
}

// Another run holds the write lock across five decisions and lets go while
// the program waits at the question: the decisions go in then, so a SIGKILL
// after that loses none of them.
TEST(History, DecisionsLockedOutAreWrittenWhileKeysAreWaitedFor) {
    const StateFolder state;
    makeHistory(state);
    Database holder(state.file());
    ASSERT_TRUE(holder.run("BEGIN IMMEDIATE"));
    PtyTerminal terminal(launchIn(state.path()));
    ASSERT_TRUE(standInHands(terminal, 5));
    ASSERT_TRUE(holder.run("COMMIT"));
    const auto kept = [&] {
        Database reader(state.file());
        return reader.value("SELECT count(*) FROM decisions");
    };
    EXPECT_TRUE(terminal.waitUntil([&] { return kept() == 5; })) << kept() << " decisions kept";
    terminal.signal(SIGKILL);
    EXPECT_EQ(terminal.waitForExit().signal, SIGKILL);
    EXPECT_EQ(kept(), 5);
    EXPECT_EQ(holder.value("SELECT count(*) FROM runs"), 1);
}

// With few files left to open the report still reads the history, through
// the history's own connection.
TEST(History, WithFewFilesToOpenTheReportStillHasItsHistoryLine) {
    const StateFolder state;
    Launch launch = launchIn(state.path());
    // Muted, the program holds eight descriptors (its terminal output's pipe
    // and its own opening of the terminal among them) and faketime two; the
    // history's connection takes three more, and a second connection would
    // need two beyond.
    launch.arguments.push_back("--mute");
    launch.wrapper.insert(launch.wrapper.end(), {"sh", "-c", "ulimit -n 13 && exec \"$0\" \"$@\""});
    PtyTerminal terminal(launch);
    ASSERT_TRUE(standInHands(terminal, 1));
    ASSERT_TRUE(quitsWithTheVerdict(terminal));
    EXPECT_TRUE(terminal.waitForText("Your history begins with this run: ")) << terminal.screenText();
    EXPECT_EQ(terminal.screenText().find("twentyone: the history"), std::string::npos)
        << terminal.screenText();
}

// A reader needs no right to write: --progress reads a history in a folder
// it may not write, and makes nothing beside it. Root may write anywhere, so
// as root the reader runs as nobody, the folders given to nobody.
TEST(History, ProgressReadsAHistoryItMayNotWriteAndLeavesNothingBeside) {
    const StateFolder state;
    {
        PtyTerminal terminal(launchIn(state.path()));
        ASSERT_TRUE(standInHands(terminal, 2));
        ASSERT_TRUE(quitsWithTheVerdict(terminal));
    }
    ASSERT_EQ(namesIn(state.folder()), std::set<std::string>{"history.sqlite3"});
    std::string asUser;
    if (::geteuid() == 0) {
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        for (const fs::path& path : {state.path(), state.folder(), state.file()})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << path;
    }
    fs::permissions(state.folder(), fs::perms::owner_read | fs::perms::owner_exec);
    const ProgressRun progress = progressIn(state, "", asUser);
    fs::permissions(state.folder(), fs::perms::owner_all);
    EXPECT_EQ(progress.exitCode, 0) << progress.err;
    EXPECT_EQ(progress.err, "");
    EXPECT_NE(progress.out.find("\n    all               2 "), std::string::npos) << progress.out;
    EXPECT_EQ(namesIn(state.folder()), std::set<std::string>{"history.sqlite3"});
}

// A run that is writing keeps its last decisions in its -wal: --progress
// reads them with the file.
TEST(History, ProgressReadsWhatARunThatIsWritingHasKept) {
    const StateFolder state;
    {
        PtyTerminal terminal(launchIn(state.path()));
        ASSERT_TRUE(standInHands(terminal, 1));
        ASSERT_TRUE(quitsWithTheVerdict(terminal));
    }
    Database writer(state.file());
    ASSERT_TRUE(
        writer.run("INSERT INTO runs(started_at, drill) VALUES(1700000000, 0);"
                   " INSERT INTO decisions(run, hard_total, soft_total, dealer_card, correct_choice, choice)"
                   " VALUES(2, 16, 16, 10, 'hit', 'stand')"));
    const std::set<std::string> names = namesIn(state.folder());
    ASSERT_EQ(names,
              (std::set<std::string>{"history.sqlite3", "history.sqlite3-shm", "history.sqlite3-wal"}));
    const ProgressRun progress = progressIn(state);
    EXPECT_EQ(progress.exitCode, 0) << progress.err;
    EXPECT_NE(progress.out.find("\n    all               2 "), std::string::npos) << progress.out;
    EXPECT_EQ(namesIn(state.folder()), names);
}

// The program's output with the arguments given and no terminal anywhere.
ProgressRun reportIn(const StateFolder& state, const std::string& arguments) {
    const fs::path errors = state.path() / "report-errors";
    const std::string command = "XDG_STATE_HOME='" + state.path().string() + "' '" TWENTYONE_BINARY "' " +
                                arguments + " </dev/null 2>'" + errors.string() + "'";
    ProgressRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t length = 0; (length = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, length);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.err = contentsOf(errors);
    fs::remove(errors);
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// A history made by two runs of stands (the same cards each time, the
// clock frozen): --progress --csv has every decision under its header, and
// --plan puts each cell whose stand was wrong first, "missed 2 of the last
// 2", before the cells not met, "new"; --progress
// names the next cell with its play and marks every cell of fewer than five
// decisions as too few to judge.
TEST(History, PlanAndProgressFromAHistoryMadeByThePlay) {
    const StateFolder state;
    const ProgressRun empty = reportIn(state, "--plan");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "No history yet: no decision of yours has been kept.\n");
    for (const int decisions : {3, 3}) {
        PtyTerminal terminal(launchIn(state.path()));
        ASSERT_TRUE(standInHands(terminal, decisions));
        ASSERT_TRUE(quitsWithTheVerdict(terminal));
    }
    const ProgressRun csv = reportIn(state, "--progress --csv");
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> rows = linesOf(csv.out);
    ASSERT_EQ(rows.size(), 7U) << csv.out;
    EXPECT_EQ(rows[0], "run,time,cell,first,correct,knew");
    std::set<std::string> missed;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with(i <= 3 ? "1," : "2,")) << rows[i];
        EXPECT_NE(rows[i].find(",stand,"), std::string::npos) << rows[i];
        if (rows[i].ends_with(",0")) {
            const auto cellStart = rows[i].find(',', rows[i].find(',') + 1) + 1;
            missed.insert(rows[i].substr(cellStart, rows[i].find(',', cellStart) - cellStart));
        }
    }

    const ProgressRun plan = reportIn(state, "--plan 12");
    EXPECT_EQ(plan.exitCode, 0) << plan.err;
    EXPECT_EQ(plan.err, "");
    const std::vector<std::string> planned = linesOf(plan.out);
    ASSERT_EQ(planned.size(), 12U) << plan.out;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const std::string cell = planned[i].substr(0, planned[i].find("  "));
        if (i < missed.size()) {
            EXPECT_TRUE(missed.contains(cell)) << plan.out;
            EXPECT_TRUE(planned[i].ends_with("  missed 2 of the last 2")) << planned[i];
        } else {
            EXPECT_TRUE(planned[i].ends_with("  new")) << planned[i];
        }
    }

    const ProgressRun progress = reportIn(state, "--progress");
    EXPECT_EQ(progress.exitCode, 0) << progress.err;
    EXPECT_NE(progress.out.find("\nNext: " + planned[0].substr(0, planned[0].find("  ")) + ": "),
              std::string::npos)
        << progress.out;
    EXPECT_TRUE(std::regex_search(progress.out, std::regex("\\n(hard|soft) .* [0-2]/2\\n"))) << progress.out;
    EXPECT_EQ(progress.out.find('%', progress.out.find("\n")),
              progress.out.find("%", progress.out.find("The last")))
        << "no percent in the charts: every cell has fewer than five\n"
        << progress.out;
    EXPECT_EQ(reportIn(state, "--csv").exitCode, 2);
}

}  // namespace
}  // namespace twentyone::e2e
