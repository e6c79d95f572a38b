#include "app/play_hand.h"

#include "console/colours.h"
#include "console/table_screen.h"
#include "game/dealer_turn.h"
#include "game/player_turn.h"
#include "game/scoreboard.h"
#include "game/settlement.h"

namespace twentyone {

namespace {

constexpr float dealerPicturesRow = 6;
constexpr float playerPicturesRow = 13;
constexpr float automaticPauseSeconds = 0.1F;

// The fields that a hand starts from. The soft and bust totals are left: each
// is written during the hand before anything reads it.
void resetHand(GameState& game) {
    game.dealerRow = dealerPicturesRow;
    game.playerRow = playerPicturesRow;
    game.dealer.aceCount = 0;
    game.player.aceCount = 0;
    game.player.cardCount = 0;
    game.dealer.cardCount = 0;
    game.playerNatural = false;
    game.player.hardTotal = 0;
    game.dealer.hardTotal = 0;
    game.tablePictures.count = 0;
}

}  // namespace

// Nothing of the previous hand stays but what the scoreboard says.
void drawTableScreen(GameState& game, Console& console) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    showScoreboard(game, console);
    drawHeaderBar(console);
    drawTable(console);
    showTotals(game, console);
}

AfterHand playHand(GameState& game, Console& console) {
    resetHand(game);
    if (game.mode == Mode::automatic) game.pauseSeconds = automaticPauseSeconds;
    drawTableScreen(game, console);
    dealerTurn(game, console);
    // After a bust the dealer keeps the face-up card and the hole card.
    if (playerTurn(game, console) == PlayerTurnEnd::stood) dealerTurn(game, console);
    return settleHand(game, console);
}

}  // namespace twentyone
