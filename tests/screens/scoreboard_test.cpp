#include "screens/scoreboard.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::TestConsole;

TEST(Scoreboard, FillsRowTwentyFiveWithoutScrolling) {
    struct Case {
        float bankroll;
        const char* money;
    };
    const Case cases[] = {{100, "$100.00"}, {98.5F, "$ 98.50"}, {1000, "$%1000.00"}, {-3, "$ -3.00"}};
    TestConsole t;
    t.console.setColour(3, 1);
    t.console.clearScreen();
    const Screen& screen = t.console.screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        t.console.locate(24, 1);
        t.console.printText("row 24");
        const Score score{12, 3, 1, c.bankroll};
        showScoreboard(t.console, score);
        const std::string row = rowText(screen, 25);
        EXPECT_EQ(row.substr(2, 16), "Dealer Wins= 12 ");
        EXPECT_EQ(row.substr(22, 15), "Player Wins= 3 ");
        EXPECT_EQ(row.substr(42, 10 + std::string(c.money).size()), std::string("Bankroll= ") + c.money);
        EXPECT_EQ(row.substr(64, 14), "BlackJacks= 1 ");
        EXPECT_EQ(screen.cell(25, 1).attribute, Attribute::of(15, 5));
        EXPECT_EQ(cellsText(screen, 24, 1, 6), "row 24");
        EXPECT_EQ(screen.cursorRow(), 25);
    }
}

}  // namespace
}  // namespace twentyone
