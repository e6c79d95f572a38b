// What the shell finds after the program: the verdict and the report line
// by line below its own lines, the shell's lines after them again, no
// scroll area left, the cursor shown and the modes the program found. The
// terminal here is larger than the picture, with the cursor on its last
// row, as a shell leaves it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

constexpr int largerRows = 30;
constexpr int largerColumns = 100;

// Forty lines of the shell's, the command on the last row but one, the
// cursor on the last row.
std::string shellLinesBefore() {
    std::string text;
    for (int line = 1; line <= 40; ++line) text += "line " + std::to_string(line) + "\r\n";
    return text + "$ twentyone\r\n";
}

int rowShowing(const PtyTerminal& terminal, std::string_view text) {
    for (int row = terminal.rows(); row >= 1; --row) {
        if (terminal.row(row) == text) return row;
    }
    return 0;
}

TEST(TerminalGivenBack, OnALargerTerminalTheVerdictTheReportAndTheShellFollowOneAnother) {
    const struct {
        const char* term;
        bool secondScreen;  // the Linux console has none: the picture stays above the verdict
    } cases[] = {{"xterm-256color", true}, {"linux", false}};
    std::vector<Launch> launches(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        launches[i] = launchWith({"--mute"});
        launches[i].setEnvironment("TERM", cases[i].term);
        launches[i].rows = largerRows;
        launches[i].columns = largerColumns;
        launches[i].shownBefore = shellLinesBefore();
    }
    const auto terminals = startAll(launches);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].term);
        PtyTerminal& terminal = *terminals[i];
        ASSERT_TRUE(terminal.waitForText("Press Any Key to Continue")) << terminal.screenText();
        terminal.send("x");
        ASSERT_TRUE(terminal.waitForText("Press Q to Quit.")) << terminal.screenText();
        terminal.send("q");
        ASSERT_EQ(terminal.waitForExit().exitCode, 0);
        terminal.showAsWritten("$ echo after\r\nafter\r\n$ ");

        // The shell's lines, each on its own row at the bottom, scrolled up
        // as they come.
        EXPECT_EQ(terminal.row(largerRows), "$") << terminal.screenText();
        EXPECT_EQ(terminal.row(largerRows - 1), "after") << terminal.screenText();
        EXPECT_EQ(terminal.row(largerRows - 2), "$ echo after") << terminal.screenText();
        // Above them the report's rows, and above those the verdict, below
        // the shell's command when the picture went with the second screen.
        const int verdict = rowShowing(terminal, std::string(brokeEvenText));
        EXPECT_GT(verdict, 0) << terminal.screenText();
        EXPECT_LT(verdict, largerRows - 3) << terminal.screenText();
        EXPECT_NE(terminal.row(largerRows - 3), "") << "the report's last row\n" << terminal.screenText();
        if (cases[i].secondScreen) {
            const int command = rowShowing(terminal, "$ twentyone");
            EXPECT_GT(command, 0) << terminal.screenText();
            EXPECT_LT(command, verdict) << terminal.screenText();
        }
        EXPECT_TRUE(terminal.cursorVisible());
        EXPECT_FALSE(terminal.onAlternateScreen());
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    }
}

// A terminal that is no process's controlling terminal (a run under setsid,
// or su -c) has no shell to take it back: the end gives it the modes the
// program found.
TEST(TerminalGivenBack, WithoutAControllingTerminalTheModesComeBack) {
    Launch launch = launchWith({"--mute"});
    launch.wrapper = {"setsid", "-w"};
    PtyTerminal terminal(launch);
    ASSERT_TRUE(reachMenu(terminal));
    ASSERT_FALSE(sameTermios(terminal.termiosBefore(), terminal.termiosNow())) << "the program's own modes";
    terminal.send("q");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    EXPECT_TRUE(terminal.cursorVisible());
}

}  // namespace
}  // namespace twentyone::e2e
