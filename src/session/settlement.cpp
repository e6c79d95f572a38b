#include "session/settlement.h"

#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "console/number_text.h"
#include "screens/scoreboard.h"

namespace twentyone {

namespace {

constexpr int dealerResultRow = 10;
constexpr int playerResultRow = 17;
constexpr int resultColumn = 11;
constexpr int outcomeRow = 21;
const Text esc(1, '\x1b');
const Text enter(1, '\r');

bool automaticMode(const GameState& game) { return game.run.mode == Mode::automatic; }

template <std::size_t N>
void playTune(Console& console, const std::array<Tone, N>& tune) {
    for (const Tone& t : tune) console.tone(t);
}

constexpr std::array<Tone, 1> shortLossTune = {{{200, 1}}};
constexpr std::array<Tone, 3> lossTune = {{{200, 2}, {400, 2}, {100, 5}}};
constexpr std::array<Tone, 1> shortWinTune = {{{900, 1}}};
constexpr std::array<Tone, 3> winTune = {{{700, 2}, {900, 2}, {800, 5}}};

void showDealerResult(GameState& game, Console& console) {
    Hand& dealer = game.hand.dealer;
    if (dealer.softTotal < 22) dealer.hardTotal = dealer.softTotal;
    console.locate(dealerResultRow, resultColumn);
    if (dealer.hardTotal != 0) {
        console.printText("Dealer Stands with");
        printNumber(console, dealer.hardTotal);
        console.printLine(Text(23, ' '));
    } else {
        console.printText("*****  DEALER  BUSTED with");
        printNumber(console, dealer.bustTotal);
        console.printLine(" *****          ");
    }
    if (dealer.cardCount == 2 && dealer.softTotal == 21) {
        printAt(console, dealerResultRow, resultColumn, "*** Dealer Has a Natural BlackJack ***");
    }
    if (game.hand.player.cardCount == 2 && game.hand.player.softTotal == 21 && dealer.softTotal < 21) {
        printAt(console, dealerResultRow, resultColumn, "Dealer Does Not Have 21              ");
    }
}

void showPlayerResult(GameState& game, Console& console) {
    Hand& player = game.hand.player;
    if (player.aceCount > 0 && player.softTotal <= 21) player.hardTotal = player.softTotal;
    console.locate(playerResultRow, resultColumn);
    if (player.hardTotal != 0) {
        console.printText("Player Stands with");
        printNumber(console, player.hardTotal);
        console.printLine(Text(22, ' '));
    } else {
        console.printText("*****  Player  BUSTED with");
        printNumber(console, player.bustTotal);
        console.printLine(" *****          ");
    }
    if (player.cardCount == 2 && player.softTotal == 21) {
        printAt(console, playerResultRow, resultColumn, "*** Player Has a Natural BlackJack ***");
    }
}

// Takes the function-key hints away and keeps the divider in column 39.
void clearHints(Console& console) {
    console.setColour(colour::white, colour::red);
    for (int row = 20; row <= 22; ++row) printAt(console, row, 40, Text(33, ' '));
}

void settleOutcome(GameState& game, Console& console) {
    const float player = game.hand.player.hardTotal;
    const float dealer = game.hand.dealer.hardTotal;
    if (player > dealer) playerWinsHand(game, console);
    if (player < dealer) dealerWinsHand(game, console);
    console.setForeground(colour::white);
    if (player == dealer) printAt(console, outcomeRow, 46, "Player and Dealer Tie.");
}

void drawPlayAndQuitBoxes(GameState& game, Console& console) {
    game.drawColumn = 10;
    const int column = static_cast<int>(game.drawColumn);
    console.setColour(colour::blue, colour::cyan);
    printAt(console, 20, column + 1, "╔═══════╗"_cp);
    printAt(console, 21, column + 1, "║ Play  ║"_cp);
    printAt(console, 22, column + 1, "╚═══════╝"_cp);
    printAt(console, 20, column + 16, "╔═══════╗"_cp);
    printAt(console, 21, column + 16, "║ Quit  ║"_cp);
    printAt(console, 22, column + 16, "╚═══════╝"_cp);
    console.setForeground(colour::blinking(colour::white));
    console.locate(21, column + 3);
    console.printText("P");
    console.setForeground(colour::darkGray);
    console.printLine("lay");
    console.setForeground(colour::white);
    console.locate(21, column + 18);
    console.printText("Q");
    console.setForeground(colour::darkGray);
    console.printLine("uit");
}

}  // namespace

AfterHand settleHand(GameState& game, Console& console) {
    // A hand cut short by an Esc taken at the settlement before is not counted.
    if (game.session.settlementKey == esc) return AfterHand::toSummary;
    game.run.handsPlayed += 1;
    game.session.settlementKey = console.readKey();
    console.setColour(colour::yellow, colour::blue);
    showDealerResult(game, console);
    showPlayerResult(game, console);
    clearHints(console);
    settleOutcome(game, console);
    showScoreboard(game, console);
    return askPlayOrQuit(game, console);
}

void dealerWinsHand(GameState& game, Console& console) {
    game.session.score.dealerWins += 1;
    game.session.score.bankroll -= 1;
    console.setColour(colour::white, colour::red);
    printAt(console, outcomeRow, 50, "Player  Loses.");
    if (automaticMode(game)) {
        playTune(console, shortLossTune);
    } else {
        playTune(console, lossTune);
    }
}

void playerWinsHand(GameState& game, Console& console) {
    game.session.score.playerWins += 1;
    game.session.score.bankroll += 1;
    if (game.hand.playerNatural && game.hand.dealer.hardTotal != 21) game.session.score.bankroll += 0.5F;
    console.setColour(colour::white, colour::red);
    printAt(console, outcomeRow, 49, "Player  WINS !!!");
    if (automaticMode(game)) {
        playTune(console, shortWinTune);
    } else {
        playTune(console, winTune);
    }
}

AfterHand askPlayOrQuit(GameState& game, Console& console) {
    for (;;) {
        drawPlayAndQuitBoxes(game, console);
        if (automaticMode(game)) return AfterHand::nextHand;
        const KeyPress press = waitKey(console, "PQ" + enter);
        if (press.key == "Q") return AfterHand::toMainMenu;
        if (press.allowed) return AfterHand::nextHand;
    }
}

}  // namespace twentyone
