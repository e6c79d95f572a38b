// Whole hands of the real program: the cards that the clock's seed gives,
// a chart and the table given back, and the automatic mode until an Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_screen_texts.h"
#include "console/random.h"
#include "game/card_draw.h"
#include "memory_devices.h"
#include "pty_terminal.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::seconds;

// The cards that follow a seed, as the game's own draw gives them.
std::vector<Card> cardsOfSeed(float seed, int count) {
    testing::TestConsole t;
    seedRandom(t.console.random, static_cast<double>(seed));
    GameState game;
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) {
        drawCard(game, t.console);
        cards.push_back(game.card);
    }
    return cards;
}

Launch atFiveSecondsPastSevenMinutes(std::vector<std::string> arguments = {}) {
    Launch launch;
    launch.arguments = std::move(arguments);
    launch.wrapper = {"faketime", "-f", "2026-12-20 10:07:05"};
    launch.setEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    return launch;
}

bool showsCardAt(const PtyTerminal& terminal, int row, int column, const Card& card) {
    return textAt(terminal, row, column, static_cast<int>(card.cardName.size())) == card.cardName;
}

// The clock stands at 10:07:05 when the first key comes: seed 705. The order
// of the draws: the dealer's face-up card, the player's two, then the hits.
TEST(Hands, TheClocksSeedDealsItsCardsAndAChartGivesTheTableBack) {
    const std::vector<Card> cards = cardsOfSeed(705, 4);
    const float playerHard = cards[1].cardPoints + cards[2].cardPoints;
    // What this seed deals, so that the steps below hold: no natural, a
    // correct hit (the revealed choice), and a bust on it.
    ASSERT_TRUE(playerHard >= 12 && playerHard <= 16 && cards[0].cardPoints >= 7 &&
                playerHard + cards[3].cardPoints > 21);

    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(showsCheckScreen(terminal));
    terminal.send("\r");
    EXPECT_TRUE(terminal.waitUntil([&] { return waitsForAChoice(terminal); })) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, dealerCardsRow, 11, cards[0])) << terminal.screenText();
    EXPECT_EQ(textAt(terminal, dealerCardsRow, 18, 5), "▓▓▓▓▓");
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 11, cards[1])) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 18, cards[2])) << terminal.screenText();
    EXPECT_TRUE(rowShows(terminal, playerTotalsRow,
                         "Player is showing a Hard " + std::to_string(static_cast<int>(playerHard))));

    // Nothing blinks at a decision with help off, so the text of the screen
    // is all there is to compare.
    const std::string table = terminal.screenText();
    terminal.send("\x1bOP");
    EXPECT_TRUE(terminal.waitForText(hardChartHead)) << terminal.screenText();
    terminal.send("x");
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; })) << "before:\n"
                                                                                    << table << "after:\n"
                                                                                    << terminal.screenText();

    // F3 reveals the hit and Enter takes it: the third card goes over 21.
    terminal.send("\x1bOR\r");
    // The question comes after the results and before the scoreboard.
    EXPECT_TRUE(terminal.waitUntil([&] {
        return rowShows(terminal, choiceRow, quitBox) && scoreboardCounter(terminal, "Dealer Wins=") == 1;
    })) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 25, cards[3]));
    EXPECT_TRUE(rowShows(terminal, playerTotalsRow, "Player  BUSTED with")) << terminal.screenText();
    EXPECT_EQ(textAt(terminal, dealerCardsRow, 18, 5), "▓▓▓▓▓") << "the dealer draws nothing after a bust";

    terminal.send("q");  // the main menu, which ends the program until it exists
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
}

// Hand after hand without a key; an Esc ends the run at the settlement after
// the one that took it, and the terminal is given back with the table's text.
TEST(Hands, AutomaticModePlaysUntilEscAndLeavesTheTablesText) {
    PtyTerminal terminal(launchWith({"A"}));
    ASSERT_TRUE(showsCheckScreen(terminal));
    terminal.send("k");
    ASSERT_TRUE(showsTable(terminal));
    EXPECT_EQ(handsWon(terminal), 0);
    EXPECT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 3; }, seconds(20)))
        << terminal.screenText();

    terminal.send("\x1b");
    const Ending ending = terminal.waitForExit();
    EXPECT_EQ(ending.exitCode, 0);
    EXPECT_FALSE(terminal.onAlternateScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    // Twenty-five rows of text and the line end after them: the text moves up
    // one row in a terminal of twenty-five.
    EXPECT_TRUE(terminal.row(1).find("Twentyonecoachkit") != std::string::npos) << terminal.screenText();
    EXPECT_TRUE(terminal.row(terminal.rows() - 1).starts_with("  Dealer Wins=")) << terminal.screenText();
    EXPECT_EQ(terminal.cell(3, 7).text, "╔");
    EXPECT_EQ(terminal.cell(3, 7).background, Colour{}) << "the text is left without the program's colours";
}

}  // namespace
}  // namespace twentyone::e2e
