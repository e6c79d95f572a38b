// Keys as a terminal sends them, seen by what they do in a hand and in the
// menu, and the mode that the command line chooses.
#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::seconds;

// The whole chart: its head, the row that names its totals, and its legend
// at the bottom.
bool showsChart(const PtyTerminal& terminal, std::string_view mark) {
    const std::string text = terminal.screenText();
    return text.find(hardChartHead) != std::string::npos && text.find(mark) != std::string::npos &&
           text.find("=Take a Hit") != std::string::npos;
}

// The first decision of the hand that the frozen clock deals (no natural,
// a hit is the correct choice and it goes over 21).
::testing::AssertionResult reachFirstDecision(PtyTerminal& terminal) {
    if (const auto menu = reachMenu(terminal); !menu) return menu;
    terminal.send("p");
    if (terminal.waitUntil([&] { return waitsForAChoice(terminal); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no decision; the terminal shows:\n" << terminal.screenText();
}

// F1 and F2 in the forms that terminals send them: the application mode's
// and the older numbered ones.
TEST(Keys, FunctionKeysAtADecisionShowTheChartsAndAKeyBringsTheTableBack) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(reachFirstDecision(terminal));
    // Nothing blinks at a decision with help off, so the text of the screen
    // is all there is to compare.
    const std::string table = terminal.screenText();
    struct Case {
        std::string_view bytes;
        std::string_view chartMark;
    };
    const Case cases[] = {
        {"\x1bOP", hardChartMark},
        {"\x1b[11~", hardChartMark},
        {"\x1bOQ", softChartMark},
        {"\x1b[12~", softChartMark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        terminal.send(c.bytes);
        EXPECT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, c.chartMark); }))
            << terminal.screenText();
        terminal.send("x");
        EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; }))
            << "before:\n"
            << table << "after:\n"
            << terminal.screenText();
    }
}

// The keys that arrive as code 0 and a scan code must not pass for the
// letter of that code, nor ";" for F1: the up arrow is 0 and "H" (Hit),
// page down 0 and "Q" (Quit after a hand).
TEST(Keys, KeysThatMerelyShareACodeWithAChoiceAreNoChoice) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(reachFirstDecision(terminal));
    const std::string table = terminal.screenText();

    // Had ";" shown the hard chart, F2 would only have put it away; had an
    // arrow hit, a third card would lie on the table.
    terminal.send(";");
    terminal.send("\x1b[A");
    terminal.send("\x1bOA");
    terminal.send("\x1bOQ");
    EXPECT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, softChartMark); }))
        << terminal.screenText();
    terminal.send("x");
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; })) << "before:\n"
                                                                                    << table << "after:\n"
                                                                                    << terminal.screenText();

    // A lower-case h hits and goes over 21; then the question after the hand.
    terminal.send("h");
    ASSERT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, choiceRow, quitBox); }))
        << terminal.screenText();
    // Had page down quit, the menu would have taken the q and ended the
    // program before the w.
    terminal.send("\x1b[6~");
    terminal.send("q");
    ASSERT_TRUE(showsMenu(terminal));
    terminal.send("w");
    EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, warningStateRow, "Warning is OFF"); }))
        << terminal.screenText();
}

// The arguments become the mode text without leading blanks and upper-cased;
// exactly "A" plays by itself without a menu, anything else shows the menu,
// and exactly "H" shows it with help on.
TEST(StartUp, OnlyTheModeTextAPlaysByItself) {
    struct Case {
        std::vector<std::string> arguments;
        bool automatic;
        bool helpOn;
    };
    const std::vector<Case> cases = {
        {{"  a"}, true, false},     {{"--mute", "A"}, true, false}, {{"a "}, false, false},
        {{"A", "x"}, false, false}, {{"h"}, false, true},           {{}, false, false},
    };
    std::vector<Launch> launches;
    for (const auto& c : cases) launches.push_back(launchWith(c.arguments));
    const auto terminals = startAll(launches);

    // Every title's key first, so that the automatic ones play side by side.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(cases[i].arguments));
        ASSERT_TRUE(showsTitle(*terminals[i]));
        terminals[i]->send("\r");
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        PtyTerminal& terminal = *terminals[i];
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        if (c.automatic) {
            ASSERT_TRUE(showsTable(terminal));
            EXPECT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 2; }, seconds(10)))
                << terminal.screenText();
            continue;
        }
        ASSERT_TRUE(showsMenu(terminal));
        EXPECT_TRUE(rowShows(terminal, helpStateRow, c.helpOn ? "Help is ON " : "Help is OFF"))
            << terminal.row(helpStateRow);
    }
}

}  // namespace
}  // namespace twentyone::e2e
