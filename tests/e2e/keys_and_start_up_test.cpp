// Keys as a terminal sends them, and the mode that the command line chooses.
#include <gtest/gtest.h>

#include "check_screen_texts.h"
#include "pty_terminal.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

// Types the bytes at the check screen, which shows the codes of the key it
// read for a moment before the first hand.
::testing::AssertionResult keyCodesAfter(std::string_view bytes, const std::string& codes) {
    PtyTerminal terminal(Launch{});
    if (!showsCheckScreen(terminal)) return ::testing::AssertionFailure() << "no check screen";
    terminal.send(bytes);
    const std::string expected = "    Key read, codes " + codes;
    if (terminal.waitUntil([&] { return terminal.row(keyRow) == expected; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << expected << "\"; the terminal shows:\n"
                                         << terminal.screenText();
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
        EXPECT_TRUE(keyCodesAfter(c.bytes, c.codes)) << "bytes " << ::testing::PrintToString(c.bytes);
    }
}

// The arguments become the mode text without leading blanks and upper-cased;
// exactly "A" plays by itself, anything else waits for the player at the
// first decision or at the question after the hand.
TEST(StartUp, OnlyTheModeTextAPlaysByItself) {
    struct Case {
        std::vector<std::string> arguments;
        bool automatic;
    };
    const Case cases[] = {
        {{"  a"}, true}, {{"--mute", "A"}, true}, {{"a "}, false}, {{"h", "x"}, false}, {{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        PtyTerminal terminal(launchWith(c.arguments));
        ASSERT_TRUE(showsCheckScreen(terminal));
        terminal.send("\r");
        ASSERT_TRUE(showsTable(terminal));
        if (c.automatic) {
            EXPECT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 2; }, std::chrono::seconds(15)))
                << terminal.screenText();
            continue;
        }
        const auto waitsForAKey = [&] {
            return waitsForAChoice(terminal) || rowShows(terminal, choiceRow, quitBox);
        };
        ASSERT_TRUE(terminal.waitUntil(waitsForAKey)) << terminal.screenText();
        // Long enough for two automatic hands.
        terminal.waitUntil([] { return false; }, std::chrono::milliseconds(1500));
        EXPECT_TRUE(waitsForAKey()) << terminal.screenText();
        EXPECT_LE(handsWon(terminal), 1) << terminal.screenText();
    }
}

}  // namespace
}  // namespace twentyone::e2e
