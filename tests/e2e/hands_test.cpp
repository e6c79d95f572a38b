// Whole hands of the real program: the cards that the clock's seed gives,
// the way back to the menu and the verdict on the session, and the
// automatic mode until an Esc.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "seed_cards.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::seconds;

bool showsCardAt(const PtyTerminal& terminal, int row, int column, const Card& card) {
    return textAt(terminal, row, column, static_cast<int>(card.cardName.size())) == card.cardName;
}

// The clock stands at 10:07:05 when the title's key comes: seed 705. The
// order of the draws: the dealer's face-up card, the player's two, then the
// hits.
TEST(Hands, TheClocksSeedDealsItsCardsAndTheVerdictJudgesTheSessionPlayed) {
    const std::vector<Card> cards = cardsOfSeed(705, 4);
    const float playerHard = cards[1].cardPoints + cards[2].cardPoints;
    // What this seed deals, so that the steps below hold: no natural, a
    // correct hit (the revealed choice), and a bust on it.
    ASSERT_TRUE(playerHard >= 12 && playerHard <= 16 && cards[0].cardPoints >= 7 &&
                playerHard + cards[3].cardPoints > 21);

    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(reachMenu(terminal));
    terminal.send("p");
    EXPECT_TRUE(terminal.waitUntil([&] { return waitsForAChoice(terminal); })) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, dealerCardsRow, 11, cards[0])) << terminal.screenText();
    EXPECT_EQ(textAt(terminal, dealerCardsRow, 18, 5), "▓▓▓▓▓");
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 11, cards[1])) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 18, cards[2])) << terminal.screenText();
    EXPECT_TRUE(rowShows(terminal, playerTotalsRow,
                         "Player is showing a Hard " + std::to_string(static_cast<int>(playerHard))));

    // F3 reveals the hit and Enter takes it: the third card goes over 21.
    terminal.send("\x1bOR\r");
    // The question and the scoreboard, whole: a dollar lost.
    EXPECT_TRUE(terminal.waitUntil([&] {
        return rowShows(terminal, choiceRow, quitBox) && scoreboardCounter(terminal, "Dealer Wins=") == 1 &&
               rowShows(terminal, scoreboardRow, "Bankroll= $ 99.00     BlackJacks= 0");
    })) << terminal.screenText();
    EXPECT_TRUE(showsCardAt(terminal, playerCardsRow, 25, cards[3]));
    EXPECT_TRUE(rowShows(terminal, playerTotalsRow, "Player  BUSTED with")) << terminal.screenText();
    EXPECT_EQ(textAt(terminal, dealerCardsRow, 18, 5), "▓▓▓▓▓") << "the dealer draws nothing after a bust";

    // Quit leaves the table for the menu; Quit there judges the $99 left.
    terminal.send("q");
    ASSERT_TRUE(showsMenu(terminal));
    terminal.send("q");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    EXPECT_EQ(terminal.row(3), " OK, so you lost a little money. You are now on the casino's preferred")
        << terminal.screenText();
}

// Hand after hand without a key, the arrow keys taken at the settlements
// like any other key; a lone Esc ends the run at the settlement after the
// one that took it, and the terminal is given back with the verdict's text.
TEST(Hands, AutomaticModeGoesOnThroughArrowKeysAndEndsAtAnEsc) {
    PtyTerminal terminal(launchWith({"A"}));
    ASSERT_TRUE(showsTitle(terminal));
    terminal.send("k");
    ASSERT_TRUE(showsTable(terminal)) << "no menu in the automatic mode";
    EXPECT_EQ(handsWon(terminal), 0);

    // Each settlement reads one key: the first two take the arrows, and the
    // third would not have been played had either of them been an Esc.
    terminal.send("\x1b[A");
    terminal.send("\x1bOA");
    EXPECT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 3; }, seconds(15)))
        << terminal.screenText();
    ASSERT_FALSE(terminal.waitForExit(milliseconds::zero()).ended) << terminal.screenText();
    const int wonBeforeTheEsc = handsWon(terminal);

    terminal.send("\x1b");
    const Ending ending = terminal.waitForExit();
    EXPECT_EQ(ending.exitCode, 0);
    EXPECT_FALSE(terminal.onAlternateScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    const std::string verdict = terminal.row(3);
    EXPECT_TRUE(verdict.starts_with(" Congratulations!! You came out ahead.") ||
                verdict.starts_with(" OK, so you lost a little money.") || verdict == brokeEvenText)
        << terminal.screenText();
    EXPECT_EQ(terminal.cell(3, 2).background, Colour{}) << "the text is left without the program's colours";

    // The report counts the hands the program settled, the one that took the
    // Esc among them, and says it has no decisions to show.
    std::smatch report;
    const std::string text = terminal.screenText();
    ASSERT_TRUE(std::regex_search(
        text, report,
        std::regex("\nThe program played ([0-9]+) hands by itself and keeps no decisions of its own\\.\n")))
        << text;
    EXPECT_GE(std::stoi(report[1]), wonBeforeTheEsc + 1) << text;
}

}  // namespace
}  // namespace twentyone::e2e
