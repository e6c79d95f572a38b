// A terminal that works against the program: any window size the kernel
// can report, a shell that takes the terminal back while the job is
// stopped, output stopped by Ctrl-S, and terminals that cannot start or
// cannot draw the picture.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

using std::chrono::milliseconds;

// The program's own modes: keys one by one, unechoed, no flow control, the
// signal keys kept.
bool inProgramModes(const termios& modes) {
    return (modes.c_lflag & (ICANON | ECHO)) == 0 && (modes.c_iflag & (IXON | IXOFF)) == 0 &&
           (modes.c_lflag & ISIG) != 0;
}

void keepReading(PtyTerminal& terminal, milliseconds period) {
    terminal.waitUntil([] { return false; }, period);
}

// The menu as it stands but for its one blinking row and the Warning
// switch's state, which the tests change.
std::string menuPicture(const PtyTerminal& terminal) {
    std::string text;
    for (int row = 1; row <= 25; ++row) {
        if (row != blinkingPRow && row != warningStateRow) text += terminal.row(row) + '\n';
    }
    return text;
}

// The first word of a file (the number of the system call a process waits
// in, from /proc).
std::string firstWordOf(const std::string& path) {
    std::ifstream file(path);
    std::string word;
    file >> word;
    return word;
}

// The program's largest area: a larger window shows it at the top left.
constexpr int largestRows = 200;
constexpr int largestColumns = 500;
// Enough room for the program at any size it handles, far too little for
// the cells of a window of thousands of rows and columns.
const std::vector<std::string> limitedAddressSpace = {"prlimit", "--as=1073741824"};

TEST(HostileTerminal, AnyWindowSizeKeepsThePictureTheKeysAndTheSignalsInBoundedMemory) {
    Launch launch;
    launch.arguments = {"--mute"};
    launch.wrapper = limitedAddressSpace;
    PtyTerminal terminal(launch);
    ASSERT_TRUE(reachMenu(terminal));
    const std::string whole = menuPicture(terminal);

    const struct {
        int rows, columns;
    } sizes[] = {{32768, 80}, {25, 32768}, {65535, 65535}, {10000, 10000}, {0, 0}, {0, 80}, {25, 0}, {1, 1}};
    bool warningOn = true;
    for (const auto size : sizes) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        const int viewRows = std::clamp(size.rows, 1, largestRows);
        const int viewColumns = std::clamp(size.columns, 1, largestColumns);
        terminal.resizeBeyondView(size.rows, size.columns, viewRows, viewColumns);
        terminal.send("w");
        warningOn = !warningOn;
        const char* const warningText = warningOn ? "Warning is ON" : "Warning is OFF";
        if (size.rows >= 25 && size.columns >= 80) {
            // Centred in the area the program draws, the border around it.
            const int top = (viewRows - 25) / 2;
            const int left = (viewColumns - 80) / 2;
            EXPECT_TRUE(terminal.waitUntil([&] {
                return terminal.row(top + 2) == std::string(left, ' ') + menuTopRow &&
                       terminal.row(top + warningStateRow).find(warningText) != std::string::npos;
            })) << terminal.row(top + 2);
        } else {
            keepReading(terminal, milliseconds(200));
        }
        const long resident = residentKiB(terminal.programPid());
        ASSERT_GT(resident, 0) << "the program has gone";
        EXPECT_LT(resident, 32 * 1024);
        std::printf("[ measured ] %d x %d: %ld KiB resident\n", size.columns, size.rows, resident);

        terminal.resize(25, 80);
        EXPECT_TRUE(terminal.waitUntil([&] {
            return menuPicture(terminal) == whole && rowShows(terminal, warningStateRow, warningText);
        })) << terminal.screenText();
    }

    terminal.resizeBeyondView(65535, 65535, largestRows, largestColumns);
    terminal.signal(SIGTERM);
    const Ending ending = terminal.waitForExit();
    EXPECT_EQ(ending.exitCode, 143);
    EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
}

// The kernel's size at the start, before curses has anything to say.
TEST(HostileTerminal, StartedAtTheLargestSizeTheTitleShowsAndIsWholeAtANormalSize) {
    Launch launch;
    launch.arguments = {"--mute"};
    launch.wrapper = {"sh", "-c", "stty rows 65535 cols 65535 && exec \"$@\"", "sh"};
    launch.wrapper.insert(launch.wrapper.end(), limitedAddressSpace.begin(), limitedAddressSpace.end());
    launch.rows = largestRows;
    launch.columns = largestColumns;
    PtyTerminal terminal(launch);
    const int top = (largestRows - 25) / 2;
    const int left = (largestColumns - 80) / 2;
    EXPECT_TRUE(terminal.waitUntil([&] {
        return terminal.row(top + titlePromptRowNumber) == std::string(left, ' ') + titlePromptRow;
    })) << terminal.screenText().substr(0, 2000);

    terminal.resize(25, 80);
    ASSERT_TRUE(showsTitle(terminal));
    EXPECT_EQ(terminal.row(2), titleMarksRow);
    terminal.send("x");
    EXPECT_TRUE(showsMenu(terminal));
}

// The shell takes the terminal and puts its own modes back while the job is
// stopped, as a real one does, and continues the job at once; the program
// may sit under a parent in the same job (a make or a shell script), which
// stops first and lets the shell take the terminal before the program has
// given it up.
TEST(HostileTerminal, StoppedAndContinuedUnderAShellThePictureAndTheModesComeBack) {
    const std::vector<std::string> noParent;
    const std::vector<std::string> shellParent = {"sh", "-c", "\"$0\" \"$@\"; :"};
    const auto ctrlZ = [](PtyTerminal& t) { t.send("\x1a"); };
    const auto sigstop = [](PtyTerminal& t) { t.signal(SIGSTOP); };
    // The parent's stop seen and the terminal taken before the program's
    // own SIGTSTP comes.
    const auto parentFirst = [](PtyTerminal& t) {
        ::kill(t.programPid(), SIGTSTP);
        if (t.waitForStop()) t.signal(SIGTSTP);
        keepReading(t, milliseconds(200));
    };
    const struct {
        const char* how;
        std::function<void(PtyTerminal&)> stop;
        const std::vector<std::string>& wrapper;
    } cases[] = {
        {"Ctrl-Z", ctrlZ, noParent},
        {"Ctrl-Z under sh -c", ctrlZ, shellParent},
        {"Ctrl-Z under sh -c, the shell quicker", parentFirst, shellParent},
        {"SIGSTOP", sigstop, noParent},
        {"SIGSTOP under sh -c", sigstop, shellParent},
    };
    std::vector<Launch> launches(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        launches[i].wrapper = cases[i].wrapper;
        launches[i].arguments = {"--mute"};
        launches[i].shellTakesTerminalWhileStopped = true;
    }
    const auto terminals = startAll(launches);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].how);
        PtyTerminal& terminal = *terminals[i];
        ASSERT_TRUE(reachMenu(terminal));
        const std::string before = menuPicture(terminal);

        cases[i].stop(terminal);
        ASSERT_TRUE(terminal.waitForStop());
        terminal.continueProgram();
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.onAlternateScreen() && menuPicture(terminal) == before &&
                   !terminal.cursorVisible() && inProgramModes(terminal.termiosNow());
        })) << terminal.screenText();

        // A key is taken at once, without an Enter, and not echoed.
        terminal.send("w");
        EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, warningStateRow, "Warning is OFF"); }))
            << terminal.screenText();
        terminal.send("q");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0);
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    }
}

// Ctrl-S is a key like any other to the program: its output is never held,
// so an ending signal ends it at once; the flow control is the shell's
// again afterwards.
TEST(HostileTerminal, AfterCtrlSAnEndingSignalEndsTheProgramAtOnce) {
    const struct {
        const char* name;
        int signal;
        int exitCode;
    } signals[] = {{"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}, {"SIGHUP", SIGHUP, 129}};
    const auto terminals = startAll(std::vector<Launch>(std::size(signals), launchWith({"--mute"})));
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        SCOPED_TRACE(signals[i].name);
        PtyTerminal& terminal = *terminals[i];
        ASSERT_TRUE(reachMenu(terminal));
        EXPECT_TRUE(inProgramModes(terminal.termiosNow()));

        terminal.send("\x13");
        keepReading(terminal, milliseconds(700));  // the menu's blinking has written meanwhile
        terminal.signal(signals[i].signal);
        const Ending ending = terminal.waitForExit(milliseconds(2000));
        EXPECT_TRUE(ending.ended);
        EXPECT_EQ(ending.exitCode, signals[i].exitCode);
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
        EXPECT_TRUE(terminal.cursorVisible());
        EXPECT_FALSE(terminal.onAlternateScreen());
    }
}

// A terminal that stops reading: new sizes, each drawn afresh, fill it
// while nothing is read, and the program's output waits for room. An
// ending signal ends the program at once all the same, and the terminal
// gets its modes back (what it is sent has to wait until it reads again).
TEST(HostileTerminal, AnEndingSignalEndsTheProgramAtOnceWhenTheTerminalHasStoppedReading) {
    PtyTerminal terminal(launchWith({"--mute"}));
    ASSERT_TRUE(reachMenu(terminal));
    for (int i = 0; i < 100; ++i) {
        terminal.resize(i % 2 == 0 ? 30 : 25, i % 2 == 0 ? 100 : 80);
        std::this_thread::sleep_for(milliseconds(10));
    }
    const std::string syscall = firstWordOf("/proc/" + std::to_string(terminal.programPid()) + "/syscall");
    std::printf("[ measured ] %zu bytes unread, the program in system call %s\n", terminal.unreadBytes(),
                syscall.c_str());
    // The pty's read buffer (4 KiB) is full, the rest queued behind it: the
    // program has had to wait.
    ASSERT_GE(terminal.unreadBytes(), 4000u);

    const auto sent = std::chrono::steady_clock::now();
    terminal.signal(SIGTERM);
    const Ending ending = terminal.waitForExitWithoutReading(milliseconds(3000));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_TRUE(ending.ended) << "still waiting for the terminal after " << seconds << " s";
    EXPECT_EQ(ending.exitCode, 143);
    EXPECT_LT(seconds, 1.5);
    std::printf("[ measured ] SIGTERM with the terminal full: ended after %.3f s\n", seconds);
    EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    EXPECT_TRUE(terminal.waitForExit().ended);
}

// One line that says what failed, exit code 1, nothing drawn.
TEST(HostileTerminal, ATerminalThatCannotStartOrDrawIsRefusedInOneLineSayingWhy) {
    const struct {
        const char* name;
        const char* term;
        std::vector<std::string> wrapper;
        std::string message;
    } cases[] = {
        {"TERM=dumb",
         "dumb",
         {},
         "twentyone: the terminal type \"dumb\" cannot move the cursor or clear the screen"},
        {"a TERM of 5,000 characters",
         "",
         {},
         "twentyone: TERM is 5000 characters long, too long to be a terminal type"},
        {"no file descriptors left",
         "xterm-256color",
         {"sh", "-c", "ulimit -n 5 && exec \"$0\" \"$@\""},
         "twentyone: cannot start the terminal: Too many open files"},
    };
    std::vector<Launch> launches(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        launches[i].setEnvironment("TERM", *cases[i].term != '\0' ? cases[i].term : std::string(5000, 'x'));
        launches[i].wrapper = cases[i].wrapper;
        launches[i].arguments = {"--mute"};
        launches[i].columns = 200;  // the line unbroken
    }
    const auto terminals = startAll(launches);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        PtyTerminal& terminal = *terminals[i];
        EXPECT_EQ(terminal.waitForExit().exitCode, 1);
        EXPECT_TRUE(terminal.row(1).starts_with(cases[i].message)) << terminal.screenText();
        EXPECT_EQ(terminal.row(2), "") << terminal.screenText();
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    }
}

}  // namespace
}  // namespace twentyone::e2e
