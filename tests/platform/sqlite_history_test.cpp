// The history's file check, its schema upgrade and a decision held over a
// lock, on real files in a folder of the test's own.
#include "platform/sqlite_history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

TEST(HistoryPath, StateHomeThenHomeThenNone) {
    EXPECT_EQ(historyPath("/s", "/h"), fs::path("/s/twentyone/history.sqlite3"));
    EXPECT_EQ(historyPath(nullptr, "/h"), fs::path("/h/.local/state/twentyone/history.sqlite3"));
    EXPECT_EQ(historyPath("relative", "/h"), fs::path("/h/.local/state/twentyone/history.sqlite3"));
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
        {databaseWith(folder.path, "newer", ours + "PRAGMA user_version = 2;"),
         HistoryFileCheck::newerSchema},
        {databaseWith(folder.path, "schema0", ours), HistoryFileCheck::ours},
        {databaseWith(folder.path, "schema1", ours + "PRAGMA user_version = 1;"), HistoryFileCheck::ours},
    };
    const auto countFiles = [&] { return std::distance(fs::directory_iterator(folder.path), {}); };
    const auto filesBefore = countFiles();
    for (const auto& c : cases) EXPECT_EQ(checkHistoryFile(c.file).check, c.check) << c.file;
    EXPECT_EQ(countFiles(), filesBefore);
}

TEST(HistorySchema, ZeroIsBroughtUpToOneAndOneStaysAsItIs) {
    const Folder folder;
    const fs::path file = folder.path / "h.sqlite3";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(upgradeHistorySchema(*loadSqliteLibrary(), database), "");
    EXPECT_EQ(valueOf(database, "PRAGMA user_version"), 1);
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

// A decision that finds the database locked waits and goes in with the next.
TEST(SqliteHistory, ADecisionLockedOutIsWrittenWithTheNext) {
    const Folder folder;
    const fs::path file = folder.path / "twentyone" / "history.sqlite3";
    SqliteHistory history(file, 1700000000);
    history.keep({12, 12, 10, true, false});
    ASSERT_EQ(history.fault(), "");
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    history.keep({13, 13, 2, false, false});
    EXPECT_EQ(valueOf(other, "SELECT count(*) FROM decisions"), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);

    history.keep({8, 18, 9, false, true});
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
        SqliteHistory history(file, 1700000000);
        history.keep({12, 12, 10, true, false});
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        history.keep({13, 13, 2, false, false});  // locked out: it waits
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

    SqliteHistory history(file, 1700000000);
    history.keep({12, 12, 10, true, false});
    EXPECT_EQ(history.fault(), "");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    history.keep({13, 13, 2, false, false});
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
        SqliteHistory history(file, 1700000000 + (drill ? 1 : 0), drill);
        history.keep({12, 12, 10, true, false});
        ASSERT_EQ(history.fault(), "");
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(valueOf(database, "SELECT drill FROM runs WHERE started_at = 1700000000"), 0);
    EXPECT_EQ(valueOf(database, "SELECT drill FROM runs WHERE started_at = 1700000001"), 1);
    sqlite3_close(database);
}

}  // namespace
}  // namespace twentyone::platform
