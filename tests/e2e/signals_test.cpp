// The ways the program is ended or suspended from outside, and the terminal
// it gives back each time.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

// The two key waits before any hand: the title's and the main menu's.
enum class Place { title, menu };
constexpr Place places[] = {Place::title, Place::menu};

const char* nameOf(Place place) { return place == Place::title ? "at the title" : "at the menu"; }

::testing::AssertionResult reach(PtyTerminal& terminal, Place place) {
    return place == Place::title ? showsTitle(terminal) : reachMenu(terminal);
}

// One program for each place, all started at once.
std::vector<std::unique_ptr<PtyTerminal>> onePerPlace() {
    return startAll(std::vector<Launch>(std::size(places)));
}

TEST(Signals, EachEndsTheProgramWithItsCodeAndGivesTheTerminalBack) {
    struct Case {
        const char* how;
        std::function<void(PtyTerminal&)> end;
        int exitCode;
    };
    const Case cases[] = {
        {"SIGTERM", [](PtyTerminal& t) { t.signal(SIGTERM); }, 143},
        {"SIGINT", [](PtyTerminal& t) { t.signal(SIGINT); }, 130},
        {"Ctrl-C", [](PtyTerminal& t) { t.send("\x03"); }, 130},
        {"SIGHUP", [](PtyTerminal& t) { t.signal(SIGHUP); }, 129},
        {"Ctrl-\\", [](PtyTerminal& t) { t.send("\x1c"); }, 131},
    };
    const auto terminals = startAll(std::vector<Launch>(std::size(cases) * std::size(places)));
    std::size_t next = 0;
    for (const Place place : places) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.how) + " " + nameOf(place));
            PtyTerminal& terminal = *terminals[next++];
            ASSERT_TRUE(reach(terminal, place));
            ASSERT_TRUE(terminal.onAlternateScreen());
            ASSERT_FALSE(terminal.cursorVisible());
            ASSERT_FALSE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()))
                << "the program's own modes";

            c.end(terminal);
            const Ending ending = terminal.waitForExit();
            EXPECT_TRUE(ending.ended);
            EXPECT_EQ(ending.exitCode, c.exitCode);
            EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
            EXPECT_TRUE(terminal.cursorVisible());
            EXPECT_FALSE(terminal.onAlternateScreen());
            // Only the verdict leaves text behind: neither the last screen
            // nor the report follows a signal.
            EXPECT_EQ(terminal.screenText().find_first_not_of('\n'), std::string::npos)
                << terminal.screenText();
        }
    }
}

// The window closes under the program: it must end, not wait on a terminal
// that is gone.
TEST(Signals, HangUpOfTheTerminalEndsTheProgram) {
    const auto terminals = onePerPlace();
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(nameOf(places[i]));
        PtyTerminal& terminal = *terminals[i];
        ASSERT_TRUE(reach(terminal, places[i]));
        terminal.hangUp();
        EXPECT_EQ(terminal.waitForExit().exitCode, 129);
    }
}

// Ctrl-Z gives the shell its terminal back while the program is stopped;
// continued, the program draws its whole screen again and reads keys as
// before.
TEST(Signals, CtrlZSuspendsAndTheScreenComesBackWhole) {
    const auto terminals = onePerPlace();
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(nameOf(places[i]));
        PtyTerminal& terminal = *terminals[i];
        ASSERT_TRUE(reach(terminal, places[i]));
        const auto picture = [&terminal] {
            std::string text;
            for (int row = 1; row <= terminal.rows(); ++row) {
                if (row != blinkingPRow) text += terminal.row(row) + '\n';  // all but the menu's blinking row
            }
            return text;
        };
        const std::string before = picture();

        terminal.send("\x1a");
        ASSERT_TRUE(terminal.waitForStop()) << terminal.screenText();
        EXPECT_TRUE(terminal.waitUntil([&] { return !terminal.onAlternateScreen(); }));
        EXPECT_TRUE(terminal.cursorVisible());
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));

        terminal.continueProgram();
        // The repaint hides the cursor with its last bytes, after the picture.
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.onAlternateScreen() && picture() == before && !terminal.cursorVisible();
        })) << terminal.screenText();
        EXPECT_FALSE(terminal.cursorVisible());

        // Keys are read as before: the title goes on to the menu, the menu's
        // W turns the warnings off.
        if (places[i] == Place::title) {
            terminal.send("x");
            EXPECT_TRUE(showsMenu(terminal));
        } else {
            terminal.send("w");
            EXPECT_TRUE(terminal.waitUntil([&] {
                return rowShows(terminal, warningStateRow, "Warning is OFF");
            })) << terminal.screenText();
        }
    }
}

}  // namespace
}  // namespace twentyone::e2e
