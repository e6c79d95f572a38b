#include "screens/table_screen.h"

#include <gtest/gtest.h>

#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::TestConsole;

struct TableScreenTest : ::testing::Test {
    TableScreenTest() {
        t.console.setColour(3, 1);
        t.console.clearScreen();
    }
    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    TestConsole t;
};

TEST_F(TableScreenTest, HeaderBarWithItsShadow) {
    drawHeaderBar(t.console);
    EXPECT_EQ(cellsText(screen(), 2, 29, 21), " Twentyonecoachkit  ▄");
    EXPECT_EQ(cellsText(screen(), 3, 29, 22), " ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ");
    EXPECT_EQ(at(2, 29), Attribute::of(2, 0));
    EXPECT_EQ(at(2, 48), Attribute::of(2, 0));
    EXPECT_EQ(at(2, 49), Attribute::of(12, 1));
    EXPECT_EQ(at(3, 30), Attribute::of(12, 1));
    EXPECT_EQ(at(3, 49), Attribute::of(12, 1));
}

TEST_F(TableScreenTest, FrameWithTheWordsAndTheMessageBox) {
    drawTable(t.console);
    const std::string inside(64, ' ');
    std::string edge;
    for (int i = 0; i < 64; ++i) edge += "═";
    EXPECT_EQ(cellsText(screen(), 4, 7, 68), "╔═╤" + edge + "╗");
    EXPECT_EQ(cellsText(screen(), 5, 7, 68), "║D│" + inside + "║");
    EXPECT_EQ(cellsText(screen(), 10, 7, 68), "║R│" + inside + "║");
    EXPECT_EQ(cellsText(screen(), 11, 7, 68), "╠═╪" + edge + "╣");
    EXPECT_EQ(cellsText(screen(), 12, 7, 68), "║P│" + inside + "║");
    EXPECT_EQ(cellsText(screen(), 18, 7, 68), "╚═╧" + edge + "╝");
    std::string word;
    for (int row = 5; row <= 10; ++row) word += cellsText(screen(), row, 8, 1);
    for (int row = 12; row <= 17; ++row) word += cellsText(screen(), row, 8, 1);
    EXPECT_EQ(word, "DEALERPLAYER");
    EXPECT_EQ(at(5, 8), Attribute::of(15, 1));
    EXPECT_EQ(at(5, 7), Attribute::of(2, 1));
    EXPECT_EQ(at(5, 40), Attribute::of(2, 1));

    std::string boxEdge;
    for (int i = 0; i < 66; ++i) boxEdge += "═";
    EXPECT_EQ(cellsText(screen(), 19, 7, 68), "╔" + boxEdge + "╗");
    EXPECT_EQ(cellsText(screen(), 21, 7, 68), "║" + std::string(66, ' ') + "║");
    EXPECT_EQ(cellsText(screen(), 23, 7, 68), "╚" + boxEdge + "╝");
    EXPECT_EQ(at(21, 8), Attribute::of(3, 4));
    // The last row is written without a line end: nothing scrolled.
    EXPECT_EQ(cellsText(screen(), 4, 7, 1), "╔");
    EXPECT_EQ(rowText(screen(), 24), std::string(80, ' '));
}

TEST_F(TableScreenTest, TotalsLinesShowTheSoftTotalWhileItCounts) {
    struct Case {
        Hand dealer, player;
        const char* dealerLine;
        const char* playerLine;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "Dealer is showing  0 ", "Player is showing a Hard 0 "},
        // The dealer's first card an ace: its soft total equals the hard one.
        {{1, 1, 1, 1, 0},
         {11, 21, 1, 2, 0},
         "Dealer is showing  1  and a Soft 11 ",
         "Player is showing a Hard 11  and a Soft 21 "},
        {{10, 10, 0, 1, 0}, {12, 22, 1, 3, 0}, "Dealer is showing  10 ", "Player is showing a Hard 12 "},
    };
    for (const auto& c : cases) {
        // A longer line before leaves nothing behind.
        t.console.locate(10, 11);
        t.console.printText(std::string(60, 'x'));
        showTotals(t.console, c.dealer, c.player);
        const std::string dealer(c.dealerLine);
        const std::string player(c.playerLine);
        EXPECT_EQ(cellsText(screen(), 10, 11, 55), dealer + std::string(55 - dealer.size(), ' '));
        EXPECT_EQ(cellsText(screen(), 17, 11, 55), player + std::string(55 - player.size(), ' '));
        EXPECT_EQ(cellsText(screen(), 10, 66, 5), "xxxxx");
        EXPECT_EQ(at(17, 11), Attribute::of(14, 1));
        EXPECT_EQ(t.console.screen().currentAttribute(), Attribute::of(14, 1));
    }
}

}  // namespace
}  // namespace twentyone
