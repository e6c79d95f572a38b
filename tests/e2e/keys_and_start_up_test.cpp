// Keys as a terminal sends them, the start-up values that follow the key,
// and the text that a normal exit leaves in the terminal.
#include <gtest/gtest.h>

#include "check_screen_texts.h"
#include "pty_terminal.h"

namespace twentyone::e2e {
namespace {

// Types the bytes at the check screen; the program shows the codes of the
// key it read and ends.
std::string keyCodesAfter(std::string_view bytes) {
    PtyTerminal terminal(Launch{});
    if (!showsCheckScreen(terminal)) return "no check screen";
    terminal.send(bytes);
    const Ending ending = terminal.waitForExit();
    if (ending.exitCode != 0) return "exit code " + std::to_string(ending.exitCode);
    return terminal.row(keyRow);
}

TEST(Keys, ArriveInTheirPcFormsAfterNormalisation) {
    struct Case {
        std::string_view bytes;
        std::string codes;
    };
    const Case cases[] = {
        {"\x1bOP", "49"},      // F1 becomes "1"
        {"\x1bOQ", "50"},      // F2
        {"\x1bOR", "51"},      // F3
        {"\x1b[11~", "49"},    // F1 as older terminals send it
        {"\x1b[A", "0 72"},    // up, in the terminal's normal cursor mode
        {"\x1bOA", "0 72"},    // up, in its application mode
        {"\x1b[6~", "0 81"},   // page down
        {"\x1b[15~", "0 63"},  // F5
        {"q", "81"},           // letters are upper-cased
        {";", "59"},           // the ";" key itself is no F1
        {"\r", "13"},          // Enter
        {"\x1b", "27"},        // a lone Esc
        {"\xc3\xa9", "130"},   // é, typed in UTF-8, is its PC code
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyCodesAfter(c.bytes), "    Key read, codes " + c.codes)
            << "bytes " << ::testing::PrintToString(c.bytes);
    }
}

TEST(StartUp, ModeTextIsTheArgumentsWithoutLeadingBlanksAndUpperCased) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mode;
    };
    const Case cases[] = {
        {{"  a"}, "A"},
        {{"h", "x"}, "H X"},
        {{"--mute", "a "}, "A "},
        {{}, ""},
    };
    for (const auto& c : cases) {
        PtyTerminal terminal(launchWith(c.arguments));
        ASSERT_TRUE(showsCheckScreen(terminal));
        terminal.send("\r");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0);
        EXPECT_TRUE(terminal.row(startUpRow).starts_with("    Mode \"" + c.mode + "\"  pause .25  seed"))
            << terminal.row(startUpRow);
    }
}

// The wall clock pinned at 10:07:05 while the monotonic clock runs on; the
// program reads the clock after the key.
TEST(StartUp, SeedIsTheMinutesAndSecondsOfTheClock) {
    Launch launch;
    launch.wrapper = {"faketime", "-f", "2026-12-20 10:07:05"};
    launch.setEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsCheckScreen(terminal));
    terminal.send("\r");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    EXPECT_EQ(terminal.row(startUpRow), "    Mode \"\"  pause .25  seed 705  bankroll $100.00");
}

TEST(Exit, NormalExitRestoresTheTerminalAndLeavesTheLastScreensText) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsCheckScreen(terminal));
    terminal.send("k");
    const Ending ending = terminal.waitForExit();
    EXPECT_EQ(ending.exitCode, 0);
    EXPECT_FALSE(terminal.onAlternateScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    // The terminal was blank, so the text starts at its top.
    EXPECT_EQ(terminal.row(1), "");
    EXPECT_EQ(terminal.row(2), frameTopRow);
    EXPECT_EQ(terminal.row(3), titleRow);
    EXPECT_EQ(terminal.row(19), blinkingRow) << "blinking text is left whole, whatever its phase";
    EXPECT_EQ(terminal.row(keyRow), "    Key read, codes 75");
    EXPECT_TRUE(terminal.row(startUpRow).starts_with("    Mode \"\"  pause .25  seed"))
        << terminal.row(startUpRow);
    EXPECT_EQ(terminal.row(24), "");
    EXPECT_EQ(terminal.cell(2, 3).background, Colour{}) << "the text is left without the program's colours";
}

}  // namespace
}  // namespace twentyone::e2e
