// The ways the program is ended or suspended from outside, and the terminal
// it gives back each time.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "check_screen_texts.h"
#include "pty_terminal.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

// The modes and the control characters that a shell relies on.
::testing::AssertionResult sameTermios(const termios& before, const termios& after) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const auto compare = [&](const char* name, unsigned long was, unsigned long is) {
        if (was == is) return;
        if (result) result = ::testing::AssertionFailure();
        result << name << " was " << std::hex << was << ", is " << is << std::dec << "; ";
    };
    compare("c_iflag", before.c_iflag, after.c_iflag);
    compare("c_oflag", before.c_oflag, after.c_oflag);
    compare("c_cflag", before.c_cflag, after.c_cflag);
    compare("c_lflag", before.c_lflag, after.c_lflag);
    const struct {
        const char* name;
        int index;
    } characters[] = {{"VINTR", VINTR},   {"VQUIT", VQUIT},      {"VERASE", VERASE}, {"VKILL", VKILL},
                      {"VEOF", VEOF},     {"VEOL", VEOL},        {"VMIN", VMIN},     {"VTIME", VTIME},
                      {"VSTART", VSTART}, {"VSTOP", VSTOP},      {"VSUSP", VSUSP},   {"VWERASE", VWERASE},
                      {"VLNEXT", VLNEXT}, {"VREPRINT", VREPRINT}};
    for (const auto& character : characters) {
        compare(character.name, before.c_cc[character.index], after.c_cc[character.index]);
    }
    return result;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PtyTerminal terminal(Launch{});
        ASSERT_TRUE(showsCheckScreen(terminal));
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
    }
}

// The window closes under the program: it must end, not wait on a terminal
// that is gone.
TEST(Signals, HangUpOfTheTerminalEndsTheProgram) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsCheckScreen(terminal));
    terminal.hangUp();
    EXPECT_EQ(terminal.waitForExit().exitCode, 129);
}

// Ctrl-Z gives the shell its terminal back while the program is stopped;
// continued, the program draws its whole screen again and reads keys as
// before.
TEST(Signals, CtrlZSuspendsAndTheScreenComesBackWhole) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsCheckScreen(terminal));
    const auto picture = [&terminal] {
        std::string text;
        for (int row = 1; row <= terminal.rows(); ++row) {
            if (row != 19) text += terminal.row(row) + '\n';  // all but the blinking row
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
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.onAlternateScreen() && picture() == before; }))
        << terminal.screenText();
    EXPECT_FALSE(terminal.cursorVisible());

    terminal.send("\x1bOP");
    EXPECT_TRUE(terminal.waitForText("Key read, codes 49")) << terminal.screenText();
    EXPECT_TRUE(showsTable(terminal));
}

}  // namespace
}  // namespace twentyone::e2e
