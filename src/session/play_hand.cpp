#include "session/play_hand.h"

#include "console/colours.h"
#include "screens/scoreboard.h"
#include "screens/table_screen.h"
#include "session/dealer_turn.h"
#include "session/player_turn.h"
#include "session/settlement.h"

namespace twentyone {

namespace {

constexpr float dealerPicturesRow = 6;
constexpr float playerPicturesRow = 13;
constexpr float automaticPauseSeconds = 0.1F;

// The fields that a hand starts from. The soft and bust totals are left: each
// is written during the hand before anything reads it.
void resetHand(GameState& game) {
    game.hand.dealerRow = dealerPicturesRow;
    game.hand.playerRow = playerPicturesRow;
    game.hand.dealer.aceCount = 0;
    game.hand.player.aceCount = 0;
    game.hand.player.cardCount = 0;
    game.hand.dealer.cardCount = 0;
    game.hand.playerNatural = false;
    game.hand.player.hardTotal = 0;
    game.hand.dealer.hardTotal = 0;
    game.hand.tablePictures.count = 0;
}

}  // namespace

// Nothing of the previous hand stays but what the scoreboard says.
void drawTableScreen(GameState& game, Console& console) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    showScoreboard(console, game.session.score);
    drawHeaderBar(console);
    drawTable(console);
    showTotals(game, console);
}

AfterHand playHand(GameState& game, Console& console) {
    resetHand(game);
    if (game.run.mode == Mode::automatic) game.run.pauseSeconds = automaticPauseSeconds;
    drawTableScreen(game, console);
    dealerTurn(game, console);
    // After a bust the dealer keeps the face-up card and the hole card.
    if (playerTurn(game, console) == PlayerTurnEnd::stood) dealerTurn(game, console);
    return settleHand(console, game.hand, game.session, game.run);
}

}  // namespace twentyone
