// `twentyone --progress` on a terminal: each percent in colour where the
// terminal shows colour, and plain where NO_COLOR asks for none or TERM is
// unset or dumb.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "pty_terminal.h"
#include "temp_folder.h"

namespace twentyone::e2e {
namespace {

namespace fs = std::filesystem;

// A history of one run and one correct stand on a hard 12 against a 4, made
// as the program makes its own.
void writeHistory(const fs::path& file) {
    fs::create_directories(file.parent_path());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    const char* sql =
        "PRAGMA application_id = 1417102129; PRAGMA user_version = 1;"
        "CREATE TABLE runs(run INTEGER PRIMARY KEY AUTOINCREMENT, started_at INTEGER,"
        " drill INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE decisions(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs,"
        " decided_at INTEGER, hard_total INTEGER, soft_total INTEGER, dealer_card INTEGER,"
        " correct_choice TEXT, choice TEXT);"
        "INSERT INTO runs VALUES (1, 0, 0);"
        "INSERT INTO decisions VALUES (1, 1, 0, 12, 12, 4, 'stand', 'stand');"
        "INSERT INTO decisions VALUES (2, 1, 0, 12, 12, 4, 'stand', 'stand');"
        "INSERT INTO decisions VALUES (3, 1, 0, 12, 12, 4, 'stand', 'stand');"
        "INSERT INTO decisions VALUES (4, 1, 0, 12, 12, 4, 'stand', 'stand');"
        "INSERT INTO decisions VALUES (5, 1, 0, 12, 12, 4, 'stand', 'stand');";
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// The colour of the first percent on the screen, the hard 12 row's "100%".
Colour percentColour(const PtyTerminal& terminal) {
    for (int row = 1; row <= terminal.rows(); ++row) {
        const std::string text = terminal.row(row);
        const auto at = text.find("100%");
        if (text.starts_with("hard 12") && at != std::string::npos)
            return terminal.cell(row, static_cast<int>(at) + 1).foreground;
    }
    ADD_FAILURE() << "no percent on the screen:\n" << terminal.screenText();
    return {};
}

TEST(ProgressOnATerminal, ColoursOnlyWhereTheTerminalShowsThem) {
    const testing::TempFolder state("twentyone-progress");
    writeHistory(state.path / "twentyone" / "history.sqlite3");
    const struct {
        std::optional<std::string> terminalType;
        std::optional<std::string> noColour;
        bool coloured;
    } cases[] = {
        {"xterm-256color", std::nullopt, true},
        {"xterm-256color", "1", false},
        {"dumb", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("TERM=" + c.terminalType.value_or("(unset)") +
                     " NO_COLOR=" + c.noColour.value_or("(unset)"));
        Launch launch;
        launch.arguments = {"--progress"};
        launch.rows = 160;  // the whole report in view
        launch.environment = {{"LANG", "C.UTF-8"}, {"XDG_STATE_HOME", state.path.string()}};
        if (c.terminalType) launch.setEnvironment("TERM", *c.terminalType);
        if (c.noColour) launch.setEnvironment("NO_COLOR", *c.noColour);
        PtyTerminal terminal(launch);
        const Ending ending = terminal.waitForExit();
        EXPECT_EQ(ending.exitCode, 0);
        EXPECT_EQ(percentColour(terminal) != Colour{}, c.coloured);
    }
}

}  // namespace
}  // namespace twentyone::e2e
