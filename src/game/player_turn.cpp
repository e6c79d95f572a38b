#include "game/player_turn.h"

#include "console/card_pictures.h"
#include "console/table_screen.h"
#include "game/card_draw.h"
#include "game/hand_totals.h"
#include "trainer/choice_entry.h"
#include "trainer/correct_choice.h"

namespace twentyone {

namespace {

// Draws a card, shows it face up in the player's next place and counts it.
void dealPlayerCard(GameState& game, Console& console) {
    drawCard(game, console);
    game.drawRow = game.playerRow;
    game.drawColumn = cardColumn(game.player.cardCount);
    drawCardPicture(game, console);
    Hand& player = game.player;
    player.cardCount += 1;
    player.aceCount += game.card.cardAce;
    player.hardTotal += game.card.cardPoints;
    player.softTotal = softTotalOf(player.hardTotal, player.aceCount);
    showTotals(game, console);
}

// The decision as finally taken, the answer to a warning included.
void recordDecision(GameState& game) {
    if (game.mode == Mode::automatic) return;
    game.decisions.push_back({game.player.hardTotal, game.player.softTotal, game.dealer.hardTotal,
                              game.correctChoice, game.choice});
}

}  // namespace

void recordNatural(GameState& game) {
    game.playerNatural = true;
    game.blackjacks += 1;
}

PlayerTurnEnd playerTurn(GameState& game, Console& console) {
    Hand& player = game.player;
    for (;;) {
        dealPlayerCard(game, console);
        if (player.cardCount < 2) continue;
        // Only the first two cards can make a natural; 21 with more is asked on.
        if (player.softTotal == twentyOne && player.cardCount == 2) {
            recordNatural(game);
            return PlayerTurnEnd::stood;
        }
        if (player.hardTotal > twentyOne) {
            player.bustTotal = player.hardTotal;
            player.hardTotal = 0;
            return PlayerTurnEnd::busted;
        }
        findCorrectChoice(game);
        enterChoice(game, console);
        recordDecision(game);
        if (game.choice == Choice::stand) return PlayerTurnEnd::stood;
    }
}

}  // namespace twentyone
