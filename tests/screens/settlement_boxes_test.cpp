#include "screens/settlement_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::TestConsole;

// A screen of x's, so that every cell a routine writes shows, blanks too.
struct SettlementBoxesTest : ::testing::Test {
    SettlementBoxesTest() {
        t.console.setColour(3, 1);
        for (int row = 1; row <= 24; ++row) printAt(t.console, row, 1, std::string(80, 'x'));
    }
    const Screen& screen() { return t.console.screen(); }

    TestConsole t;
};

// Each line over the whole width it writes: a natural's line and the
// dealer's missing 21 keep the last blanks of the line they are written over.
TEST_F(SettlementBoxesTest, EachSideGetsItsResultLineWithItsTrailingBlanks) {
    struct Case {
        const char* what;
        SideResult dealer, player;
        const char* dealerCells;  // row 10 from column 11
        const char* playerCells;  // row 17 from column 11
    };
    const Case cases[] = {
        {"both stand",
         {10, 0, ResultLine::stands},
         {18, 0, ResultLine::stands},
         "Dealer Stands with 10                        x",
         "Player Stands with 18                       x"},
        {"both bust",
         {0, 25, ResultLine::busted},
         {0, 24, ResultLine::busted},
         "*****  DEALER  BUSTED with 25  *****          x",
         "*****  Player  BUSTED with 24  *****          x"},
        {"two naturals",
         {21, 0, ResultLine::natural},
         {21, 0, ResultLine::natural},
         "*** Dealer Has a Natural BlackJack ***       x",
         "*** Player Has a Natural BlackJack ***      x"},
        {"the dealer short of 21",
         {15, 0, ResultLine::dealerDoesNotHave21},
         {21, 0, ResultLine::natural},
         "Dealer Does Not Have 21                      x",
         "*** Player Has a Natural BlackJack ***      x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettlementOutcome outcome;
        outcome.dealer = c.dealer;
        outcome.player = c.player;
        showResultLines(t.console, outcome);
        const std::string dealerCells(c.dealerCells);
        const std::string playerCells(c.playerCells);
        EXPECT_EQ(cellsText(screen(), 10, 11, static_cast<int>(dealerCells.size())), dealerCells);
        EXPECT_EQ(cellsText(screen(), 17, 11, static_cast<int>(playerCells.size())), playerCells);
        EXPECT_EQ(screen().cell(10, 11).attribute, Attribute::of(14, 1));
        EXPECT_EQ(screen().cell(17, 54).attribute, Attribute::of(14, 1));
        for (int row : {10, 17}) printAt(t.console, row, 1, std::string(80, 'x'));
    }
}

TEST_F(SettlementBoxesTest, TheHintsGoAndEachOutcomeHasItsPlaceOnRowTwentyOne) {
    clearHints(t.console);
    for (int row = 20; row <= 22; ++row) {
        EXPECT_EQ(cellsText(screen(), row, 39, 35), "x" + std::string(33, ' ') + "x");
        EXPECT_EQ(screen().cell(row, 40).attribute, Attribute::of(15, 4));
    }
    struct Case {
        Winner winner;
        int column;
        const char* line;
    };
    const Case cases[] = {{Winner::player, 49, "Player  WINS !!!"},
                          {Winner::dealer, 50, "Player  Loses."},
                          {Winner::tie, 46, "Player and Dealer Tie."}};
    for (const auto& c : cases) {
        TestConsole fresh;
        showOutcomeLine(fresh.console, c.winner);
        const std::string line(c.line);
        EXPECT_EQ(cellsText(fresh.console.screen(), 21, c.column, static_cast<int>(line.size())), line);
        EXPECT_EQ(fresh.console.screen().cell(21, c.column).attribute, Attribute::of(15, 4));
    }
}

// Only the two boxes: what lies between them stays.
TEST_F(SettlementBoxesTest, PlayAndQuitBoxesWithTheirKeyLetters) {
    drawPlayAndQuitBoxes(t.console);
    EXPECT_EQ(cellsText(screen(), 20, 10, 26), "x╔═══════╗xxxxxx╔═══════╗x");
    EXPECT_EQ(cellsText(screen(), 21, 10, 26), "x║ Play  ║xxxxxx║ Quit  ║x");
    EXPECT_EQ(cellsText(screen(), 22, 10, 26), "x╚═══════╝xxxxxx╚═══════╝x");
    EXPECT_EQ(screen().cell(20, 11).attribute, Attribute::of(1, 3));
    EXPECT_EQ(screen().cell(21, 13).attribute, Attribute::of(colour::blinking(colour::white), colour::cyan));
    EXPECT_EQ(screen().cell(21, 14).attribute, Attribute::of(8, 3));
    EXPECT_EQ(screen().cell(21, 28).attribute, Attribute::of(15, 3));
    EXPECT_EQ(screen().cell(21, 29).attribute, Attribute::of(8, 3));
}

}  // namespace
}  // namespace twentyone
