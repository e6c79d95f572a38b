#include "screens/strategy_charts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records.h"
#include "screens/card_pictures.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::handOf;
using testing::ShowChart;
using testing::showChart;
using testing::TestConsole;
using testing::toneFrequencies;
using testing::visibleDifferences;

const std::string separator = " ╟─────╫──┼──┼──┼──┼──┼──┼──┼──┼──┼──╢ ";
const std::vector<std::string> legendAndBottom = {
    " ╠═════╩══╧══╧══╧══╧══╧══╧══╧══╧══╧══╣ ", " ║   ┌──┐          ┌──┐              ║ ",
    " ║   │▓▓│=Stand    │  │=Take a Hit   ║ ", " ║   └──┘          └──┘              ║ ",
    " ╚═══════════════════════════════════╝ ",
};

std::vector<std::string> hardChartLines() {
    std::vector<std::string> lines = {
        " ╔═════╦═════════════════════════════╗ ",
        " ║Your ║    Dealer's Face-Up Card    ║ ",
        " ║Hard ╠══╤══╤══╤══╤══╤══╤══╤══╤══╤══╣ ",
        " ║Total║ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│10│ A║ ",
        separator,
        " ║ 4-11║  │  │  │  │  │  │  │  │  │  ║ ",
        separator,
        " ║  12 ║  │  │▓▓│▓▓│▓▓│  │  │  │  │  ║ ",
        separator,
        " ║  13 ║▓▓│▓▓│▓▓│▓▓│▓▓│  │  │  │  │  ║ ",
        separator,
        " ║  14 ║▓▓│▓▓│▓▓│▓▓│▓▓│  │  │  │  │  ║ ",
        separator,
        " ║  15 ║▓▓│▓▓│▓▓│▓▓│▓▓│  │  │  │  │  ║ ",
        separator,
        " ║  16 ║▓▓│▓▓│▓▓│▓▓│▓▓│  │  │  │  │  ║ ",
        separator,
        " ║17-21║▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓║ ",
    };
    lines.insert(lines.end(), legendAndBottom.begin(), legendAndBottom.end());
    return lines;
}

std::vector<std::string> softChartLines() {
    std::vector<std::string> lines = {
        " ╔═════╦═════════════════════════════╗ ",
        " ║Your ║    Dealer's Face-Up Card    ║ ",
        " ║Soft ╠══╤══╤══╤══╤══╤══╤══╤══╤══╤══╣ ",
        " ║Total║ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│10│ A║ ",
        separator,
        " ║ 4-17║  │  │  │  │  │  │  │  │  │  ║ ",
        separator,
        " ║  18 ║▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│  │  │▓▓║ ",
        separator,
        " ║19-21║▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓│▓▓║ ",
    };
    lines.insert(lines.end(), legendAndBottom.begin(), legendAndBottom.end());
    return lines;
}

struct Chart {
    const char* name;
    ShowChart show;
    int firstRow;
    std::vector<std::string> lines;
};

std::vector<Chart> charts() {
    return {{"hard", showHardChart, 2, hardChartLines()}, {"soft", showSoftChart, 3, softChartLines()}};
}

// A hand in play: the dealer's card and hole card, and six player cards,
// of which the fifth and sixth lie under the charts.
struct StrategyChartsTest : ::testing::Test {
    StrategyChartsTest() {
        game.session.score.bankroll = 103.5F;
        game.session.score.playerWins = 4;
        game.session.score.dealerWins = 2;
        game.session.score.blackjacks = 1;
        testing::drawTableScreen(t.console, game);
        deal(dealerPicturesRow, 0, "9", 9);
        game.hand.dealer = handOf({9});
        drawHoleCard(t.console, game.hand.tablePictures, dealerPicturesRow, 18, game.run.pauseSeconds);
        const float playerCards[] = {1, 2, 1, 3, 2, 1};
        for (int k = 0; k < 6; ++k) deal(playerPicturesRow, k, k % 2 == 0 ? "Ace" : "2", playerCards[k]);
        game.hand.player = handOf({1, 2, 1, 3, 2, 1});
        showTotals(t.console, game.hand.dealer, game.hand.player);
        t.speaker.tones.clear();
    }

    void deal(int row, int k, const char* name, float points) {
        const Card card{name, points, points == 1 ? 1.0F : 0.0F, "\x05", 0};
        drawCardPicture(t.console, game.hand.tablePictures, faceUpPicture(card, row, 11 + 7 * k),
                        game.run.pauseSeconds);
    }

    const Screen& screen() const { return t.console.screen(); }

    TestConsole t;
    testing::GameRecords game;
};

TEST_F(StrategyChartsTest, ChartsCoverTheRightHalfInYellowOnBrownUntilAKey) {
    for (const Chart& chart : charts()) {
        SCOPED_TRACE(chart.name);
        const Screen before = screen();
        EXPECT_THROW(showChart(chart.show, t.console, game), testing::ScriptEnded);
        const int lastRow = chart.firstRow + static_cast<int>(chart.lines.size()) - 1;
        for (int row = 1; row <= 25; ++row) {
            const bool inChart = row >= chart.firstRow && row <= lastRow;
            if (inChart) {
                EXPECT_EQ(cellsText(screen(), row, 40, 39), chart.lines[row - chart.firstRow])
                    << "row " << row;
            }
            for (int column = 1; column <= 80; ++column) {
                const Cell& cell = screen().cell(row, column);
                if (inChart && column >= 40 && column <= 78) {
                    ASSERT_EQ(cell.attribute, Attribute::of(14, 6)) << row << "," << column;
                } else {
                    ASSERT_EQ(cell, before.cell(row, column)) << row << "," << column;
                }
            }
        }
        // Nothing has sounded yet: the chart waits for its key.
        EXPECT_TRUE(t.speaker.tones.empty());
        testing::drawTableScreen(t.console, game);
    }
}

TEST_F(StrategyChartsTest, AnyKeyGivesBackTheTableAsItWasAndTheHandUnchanged) {
    for (const Chart& chart : charts()) {
        SCOPED_TRACE(chart.name);
        const Screen before = screen();
        const Hand player = game.hand.player;
        const Hand dealer = game.hand.dealer;
        t.terminal.type("x");
        showChart(chart.show, t.console, game);
        EXPECT_EQ(visibleDifferences(before, screen()), "");
        EXPECT_EQ(toneFrequencies(t.speaker), std::vector<int>{200});  // the key is taken, not allowed
        EXPECT_EQ(game.hand.player.hardTotal, player.hardTotal);
        EXPECT_EQ(game.hand.player.cardCount, player.cardCount);
        EXPECT_EQ(game.hand.dealer.hardTotal, dealer.hardTotal);
        t.speaker.tones.clear();
    }
}

TEST_F(StrategyChartsTest, TheSameChartAgainAtOnceLooksTheSame) {
    t.terminal.type("\x1b");
    showChart(showHardChart, t.console, game);
    const Screen afterFirst = screen();
    EXPECT_THROW(showChart(showHardChart, t.console, game), testing::ScriptEnded);
    EXPECT_EQ(cellsText(screen(), 9, 40, 39), " ║  12 ║  │  │▓▓│▓▓│▓▓│  │  │  │  │  ║ ");
    t.terminal.type("q");
    showChart(restoreTable, t.console, game);
    EXPECT_EQ(visibleDifferences(afterFirst, screen()), "");
}

}  // namespace
}  // namespace twentyone
