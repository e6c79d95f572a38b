#include "session/play_hand.h"

#include "console/colours.h"
#include "screens/scoreboard.h"
#include "screens/table_screen.h"
#include "session/dealer_turn.h"
#include "session/player_turn.h"
#include "session/settlement.h"

namespace twentyone {

namespace {

constexpr float automaticPauseSeconds = 0.1F;

}  // namespace

// Nothing of the previous hand stays but what the scoreboard says.
void drawTableScreen(GameState& game, Console& console) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    showScoreboard(console, game.session.score);
    drawHeaderBar(console);
    drawTable(console);
    showTotals(console, game.hand.dealer, game.hand.player);
}

AfterHand playHand(GameState& game, Console& console) {
    game.hand = HandRecord{};  // nothing of a hand outlives it
    if (game.run.mode == Mode::automatic) game.run.pauseSeconds = automaticPauseSeconds;
    drawTableScreen(game, console);
    dealerTurn(console, game.hand, game.run.random, game.run.pauseSeconds);
    // After a bust the dealer keeps the face-up card and the hole card.
    if (playerTurn(game, console) == PlayerTurnEnd::stood) {
        dealerTurn(console, game.hand, game.run.random, game.run.pauseSeconds);
    }
    return settleHand(console, game.hand, game.session, game.run);
}

}  // namespace twentyone
