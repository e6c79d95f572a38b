#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;

struct ScreenTest : ::testing::Test {
    ScreenTest() {
        screen.setColour(3, 1);
        screen.clearScreen();
    }
    // Writes the row number's letter over a whole row, so a scroll shows.
    void markRows() {
        for (int row = 1; row <= screenRows; ++row) {
            screen.locate(row, 1);
            screen.printText(std::string(screenColumns, static_cast<char>('A' + row - 1)));
        }
    }
    Screen screen;
};

TEST_F(ScreenTest, PendingWrapOnRowTwentyFiveDoesNotScroll) {
    markRows();
    screen.locate(25, 1);
    screen.printText(std::string(80, ' '));
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(rowText(screen, 1), std::string(80, 'A'));
    screen.locate(25, 3);
    screen.printText("ok");
    EXPECT_EQ(cellsText(screen, 25, 1, 5), "  ok ");
    EXPECT_EQ(rowText(screen, 24), std::string(80, 'X'));
}

TEST_F(ScreenTest, NewLineOnRowsTwentyFourAndTwentyFiveScrollsRowsOneToTwentyFour) {
    for (const int row : {24, 25}) {
        markRows();
        screen.setColour(14, 4);
        screen.locate(row, 5);
        screen.printLine("");
        EXPECT_EQ(rowText(screen, 1), std::string(80, 'B')) << "row " << row;
        EXPECT_EQ(rowText(screen, 23), std::string(80, 'X')) << "row " << row;
        EXPECT_EQ(rowText(screen, 24), std::string(80, ' ')) << "row " << row;
        EXPECT_EQ(screen.cell(24, 1).attribute, Attribute::of(14, 4)) << "row " << row;
        EXPECT_EQ(rowText(screen, 25), std::string(80, 'Y')) << "row " << row;
        EXPECT_EQ(screen.cursorRow(), 24);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

// More scrolls than there are rows, and a text that wraps while it scrolls.
TEST_F(ScreenTest, ManyScrollsKeepTheRowsInOrderAndRowTwentyFiveInPlace) {
    markRows();
    screen.locate(24, 1);
    for (int line = 0; line < 30; ++line) screen.printLine("line " + std::to_string(line));
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(cellsText(screen, row, 1, 8),
                  "line " + std::to_string(row + 6) + (row + 6 < 10 ? "  " : " "))
            << row;
    }
    EXPECT_EQ(rowText(screen, 25), std::string(80, 'Y'));
    screen.printText(std::string(80, 'a') + "bc");
    EXPECT_EQ(rowText(screen, 23), std::string(80, 'a'));
    EXPECT_EQ(cellsText(screen, 24, 1, 3), "bc ");
    EXPECT_EQ(cellsText(screen, 22, 1, 7), "line 29");
}

TEST_F(ScreenTest, PrintingRulesAtTheRightMargin) {
    struct Case {
        int column;
        int length;
        int startRow, startColumn;  // where the item's first character lands
        int cursorRow, cursorColumn;
    };
    const Case cases[] = {
        {9, 64, 5, 9, 5, 73},    // fits, ends in column 72
        {70, 20, 6, 1, 6, 21},   // does not fit: starts on the next row
        {71, 10, 5, 71, 5, 81},  // ends exactly in column 80: pending wrap
        {1, 85, 5, 1, 6, 6},     // longer than a row: wraps
        {1, 0, 5, 1, 5, 1},      // nothing to write
        {81, 1, 6, 1, 6, 2},     // after a pending wrap: next row
    };
    for (const auto& c : cases) {
        screen.clearScreen();
        if (c.column == 81) {
            screen.locate(5, 1);
            screen.printText(std::string(80, '.'));
        } else {
            screen.locate(5, c.column);
        }
        screen.printText(std::string(static_cast<std::size_t>(c.length), '#'));
        SCOPED_TRACE(::testing::Message() << "column " << c.column << " length " << c.length);
        if (c.length > 0) {
            EXPECT_EQ(screen.cell(c.startRow, c.startColumn).code, '#');
        }
        if (c.startColumn > 1) {
            EXPECT_NE(screen.cell(c.startRow, c.startColumn - 1).code, '#');
        }
        EXPECT_EQ(screen.cursorRow(), c.cursorRow);
        EXPECT_EQ(screen.cursorColumn(), c.cursorColumn);
    }
}

TEST_F(ScreenTest, NewLineAfterPendingWrapMovesJustOneRow) {
    screen.locate(3, 1);
    screen.printText(std::string(80, '#'));
    screen.printLine("");
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenTest, ColoursTakeBlinkFromForegroundAndBackgroundModEight) {
    screen.setColour(1, 10);
    screen.printText("a");
    screen.setColour(14, 4);
    screen.setForeground(30);
    screen.printText("b");
    screen.setColour(31, 15);
    screen.printText("c");

    const Attribute blueOnGreen = screen.cell(1, 1).attribute;
    EXPECT_EQ(blueOnGreen.foreground(), 1);
    EXPECT_EQ(blueOnGreen.background(), 2);
    EXPECT_FALSE(blueOnGreen.blinks());
    const Attribute blinkingYellowOnRed = screen.cell(1, 2).attribute;
    EXPECT_EQ(blinkingYellowOnRed.foreground(), 14);
    EXPECT_EQ(blinkingYellowOnRed.background(), 4);
    EXPECT_TRUE(blinkingYellowOnRed.blinks());
    EXPECT_EQ(screen.cell(1, 3).attribute.value, 0xFF);
}

TEST_F(ScreenTest, ClearScreenFillsTheCurrentColoursAndHomesTheCursor) {
    screen.locate(10, 10);
    screen.setColour(7, 4);
    screen.clearScreen();
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', Attribute::of(7, 4)}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenTest, GlyphLiteralsBecomeCodePage437) {
    screen.printText("╔═♥♦♣♠◘▓█"_cp);
    const int expected[] = {201, 205, 3, 4, 5, 6, 8, 178, 219};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(screen.cell(1, i + 1).code, expected[i]);
    EXPECT_EQ(cellsText(screen, 1, 1, 9), "╔═♥♦♣♠◘▓█");
    static_assert("\f"_cp.view() == "\x0C");
    static_assert("$ 1.50"_cp.view() == "$ 1.50");
}

TEST_F(ScreenTest, OutOfRangePositionsAreClamped) {
    screen.locate(0, 200);
    screen.printText("x");
    EXPECT_EQ(screen.cell(1, 80).code, 'x');
    screen.locate(99, -5);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace twentyone
