// Reading the history back from files written by the history itself, and
// refusing, untouched, every file that is not ours.
#include "platform/history/history_reader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "decisions.h"
#include "memory_devices.h"
#include "platform/history/sqlite_history.h"
#include "schema_one.h"
#include "temp_folder.h"

namespace twentyone {
// Found by the comparisons of decision lists below.
static bool operator==(const ChoiceAids& a, const ChoiceAids& b) {
    return a.answerShown == b.answerShown && a.chartOpened == b.chartOpened &&
           a.warningShown == b.warningShown && a.warningChanged == b.warningChanged &&
           a.msToChoose == b.msToChoose;
}
static bool operator==(const Decision& a, const Decision& b) {
    return a.hardTotal == b.hardTotal && a.softTotal == b.softTotal && a.dealerCard == b.dealerCard &&
           a.correct == b.correct && a.first == b.first && a.taken == b.taken && a.aids == b.aids &&
           a.decidedAt == b.decidedAt;
}
}  // namespace twentyone

namespace twentyone::platform {
namespace {

namespace fs = std::filesystem;

struct StateHome : testing::TempFolder {
    StateHome() : TempFolder("twentyone-reader-unit") {}
    fs::path historyFile() const { return *historyPath(path.c_str(), nullptr); }
};

using testing::contentsOf;
using testing::namesIn;

TEST(HistoryReader, ReadsEveryRunByNumberWithItsDecisionsInTheOrderTaken) {
    const StateHome state;
    const fs::path file = state.historyFile();
    // Every value a decision keeps: a first choice turned round by the
    // warning, the answer shown, a chart looked at, the time to choose.
    const std::vector<Decision> first = {{12, 12, 10, Choice::hit, Choice::stand, Choice::hit,
                                          ChoiceAids{false, false, true, true, 2500}, 1700000001},
                                         {7, 17, 1, Choice::hit, Choice::hit, Choice::hit,
                                          ChoiceAids{true, true, false, false, 0}, 1700000002}};
    const std::vector<Decision> second = {testing::decisionOf(16, 16, 9, true, true),
                                          testing::decisionOf(4, 4, 2, true, true),
                                          {13, 13, 2, Choice::stand, Choice::hit, Choice::hit,
                                           ChoiceAids{false, false, true, false, 61000}, 1700000103}};
    {
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        for (const auto& decision : first) history.keep(decision);
        history.flush();
    }
    testing::VirtualClock wallClock = testing::clockAt(1700000100);
    SqliteHistory history(file, wallClock, true);
    for (const auto& decision : second) history.keep(decision);
    ASSERT_EQ(history.fault(), "");

    const HistoryReading reading = readHistory(file);
    ASSERT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
    ASSERT_EQ(reading.runs.size(), 2u);
    EXPECT_EQ(reading.runs[0].number, 1);
    EXPECT_EQ(reading.runs[1].number, 2);
    EXPECT_FALSE(reading.runs[0].drill);
    EXPECT_TRUE(reading.runs[1].drill);
    EXPECT_EQ(reading.runs[0].decisions, first);
    EXPECT_EQ(reading.runs[1].decisions, second) << "read while the writer holds the log open";
    // The live history reads the same back, its own run included.
    const std::vector<PastRun> past = history.pastRuns();
    ASSERT_EQ(past.size(), 2u);
    EXPECT_EQ(past[1].decisions, second);
    EXPECT_TRUE(past[1].drill);
    EXPECT_EQ(history.readFault(), "");
}

// With no run writing, the file is read as it lies: no -wal or -shm is
// made beside it, and none is left.
TEST(HistoryReader, ReadsWithoutLeavingAnythingBeside) {
    const StateHome state;
    const fs::path file = state.historyFile();
    {
        testing::VirtualClock wallClock = testing::clockAt(1700000000);
        SqliteHistory history(file, wallClock);
        history.keep(testing::decisionOf(12, 12, 10, true, false));
    }
    ASSERT_EQ(namesIn(file.parent_path()), std::set<std::string>{"history.sqlite3"});
    const std::string before = contentsOf(file);
    const HistoryReading reading = readHistory(file);
    ASSERT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
    ASSERT_EQ(reading.runs.size(), 1u);
    EXPECT_EQ(reading.runs[0].decisions.size(), 1u);
    EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"history.sqlite3"});
    EXPECT_EQ(contentsOf(file), before);
}

// A file of schema 1 is read as it lies, unchanged: each decision's choice
// is its first, and what the player had in sight is not known.
TEST(HistoryReader, ASchemaOneFileIsReadAsItIs) {
    const StateHome state;
    const fs::path file = state.historyFile();
    ASSERT_TRUE(makeSchemaOneHistory(file));
    const std::string before = contentsOf(file);
    const HistoryReading reading = readHistory(file);
    ASSERT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
    ASSERT_EQ(reading.runs.size(), 2u);
    EXPECT_EQ(reading.runs[0].decisions,
              (std::vector<Decision>{
                  {16, 16, 10, Choice::hit, Choice::stand, Choice::stand, std::nullopt, 1600000001},
                  {12, 12, 4, Choice::stand, Choice::stand, Choice::stand, std::nullopt, 1600000002}}));
    EXPECT_EQ(
        reading.runs[1].decisions,
        (std::vector<Decision>{{8, 18, 1, Choice::hit, Choice::hit, Choice::hit, std::nullopt, 1600000101}}));
    EXPECT_TRUE(reading.runs[1].drill);
    EXPECT_EQ(contentsOf(file), before);
}

// A database of ours at schema 0 has nothing in it yet: no runs, no fault.
TEST(HistoryReader, ASchemaZeroFileOfOursReadsAsNoRuns) {
    const StateHome state;
    const fs::path file = state.historyFile();
    fs::create_directory(file.parent_path());
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, ("PRAGMA application_id = " + std::to_string(historyApplicationId)).c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(database);
    const HistoryReading reading = readHistory(file);
    EXPECT_EQ(reading.outcome, HistoryReading::Outcome::read) << reading.fault;
    EXPECT_TRUE(reading.runs.empty());
}

TEST(HistoryReader, NoFileAndNoFolderAreToldApartFromAFault) {
    const StateHome state;
    EXPECT_EQ(readHistory(state.historyFile()).outcome, HistoryReading::Outcome::noFile);
    fs::create_directory(state.historyFile().parent_path());
    EXPECT_EQ(readHistory(state.historyFile()).outcome, HistoryReading::Outcome::noFile);
    std::ofstream(state.historyFile()).close();
    const HistoryReading empty = readHistory(state.historyFile());
    EXPECT_EQ(empty.outcome, HistoryReading::Outcome::read);
    EXPECT_TRUE(empty.runs.empty());
    EXPECT_EQ(namesIn(state.historyFile().parent_path()), std::set<std::string>{"history.sqlite3"});
}

// Files that are not ours: refused with the reason, left byte for byte,
// nothing made beside them.
TEST(HistoryReader, AFileNotOursIsRefusedAndLeftAsItWas) {
    const StateHome state;
    const fs::path file = state.historyFile();
    fs::create_directory(file.parent_path());
    const struct {
        std::string sql;    // makes another program's database, or
        std::string bytes;  // a file of these bytes
        std::string fault;
    } cases[] = {
        {"CREATE TABLE t(x); INSERT INTO t VALUES(1);", "", "it is another program's database"},
        {"PRAGMA application_id = " + std::to_string(historyApplicationId) + "; PRAGMA user_version = 9;", "",
         "it is of a newer version (schema 9) than this program knows (2)"},
        {"", std::string(200, 'x'), "it is not a database"},
    };
    for (const auto& c : cases) {
        fs::remove(file);
        if (c.sql.empty()) {
            std::ofstream(file, std::ios::binary) << c.bytes;
        } else {
            sqlite3* database = nullptr;
            sqlite3_open(file.c_str(), &database);
            sqlite3_exec(database, c.sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(database);
        }
        const std::string before = contentsOf(file);
        const HistoryReading reading = readHistory(file);
        EXPECT_EQ(reading.outcome, HistoryReading::Outcome::fault) << c.fault;
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_EQ(contentsOf(file), before) << c.fault;
        EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"history.sqlite3"}) << c.fault;
    }
}

}  // namespace
}  // namespace twentyone::platform
