#include "screens/verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_devices.h"
#include "verdict_lines.h"

namespace twentyone {
namespace {

using testing::rowText;
using testing::TestConsole;
using namespace testing::verdict;

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// Every bankroll is judged by strict comparisons with 100 and with 0; the
// tests are independent, so below zero adds the debt paragraph.
TEST(SessionSummary, TheVerdictForEveryBankroll) {
    struct Case {
        float bankroll;
        std::vector<std::string> lines;  // from row 3
    };
    const Case cases[] = {
        {163, aheadLines},
        {100.5, aheadLines},
        {100, evenLines},
        {99.5, smallLossLines},
        {0, smallLossLines},
        {-0.5, joined(smallLossLines, debtLines)},
        {-41, joined(smallLossLines, debtLines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bankroll);
        TestConsole t;
        t.terminal.type("x");
        int exitCode = -1;
        try {
            endSession(t.console, c.bankroll);
        } catch (const ProgramExit& exit) {
            exitCode = exit.exitCode;
        }
        EXPECT_EQ(exitCode, 0);
        const Screen& screen = t.console.screen();
        for (int row = 1; row <= 25; ++row) {
            const std::size_t line = static_cast<std::size_t>(row - 3);
            const std::string expected = row >= 3 && line < c.lines.size() ? c.lines[line] : "";
            EXPECT_EQ(rowText(screen, row), padded(expected)) << "row " << row;
            for (int column = 1; column <= 80; ++column) {
                ASSERT_EQ(screen.cell(row, column).attribute, Attribute::of(15, 1))
                    << "row " << row << ", column " << column;
            }
        }
        // Two empty lines in light grey after the last message, then the
        // program is over: no key is awaited, the one typed is still there.
        EXPECT_EQ(screen.cursorRow(), 3 + static_cast<int>(c.lines.size()) + 2);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_EQ(screen.foreground(), 7);
        EXPECT_EQ(screen.background(), 1);
        EXPECT_EQ(t.console.readKey(), "x");
        EXPECT_GE(t.terminal.shows, 1) << "the verdict was shown before the end";
        EXPECT_TRUE(t.speaker.tones.empty());
    }
}

}  // namespace
}  // namespace twentyone
