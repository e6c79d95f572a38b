#include "session/player_turn.h"

#include "rules/card_draw.h"
#include "rules/correct_choice.h"
#include "rules/hand_totals.h"
#include "screens/card_pictures.h"
#include "screens/table_screen.h"
#include "session/choice_entry.h"

namespace twentyone {

namespace {

// Draws a card, shows it face up in the player's next place and counts it.
void dealPlayerCard(GameState& game, Console& console) {
    game.hand.card = drawCard(game.run.random);
    game.drawRow = game.hand.playerRow;
    game.drawColumn = cardColumn(game.hand.player.cardCount);
    drawCardPicture(game, console);
    Hand& player = game.hand.player;
    player.cardCount += 1;
    player.aceCount += game.hand.card.cardAce;
    player.hardTotal += game.hand.card.cardPoints;
    player.softTotal = softTotalOf(player.hardTotal, player.aceCount);
    showTotals(game, console);
}

// The decision as finally taken, the answer to a warning included.
void recordDecision(GameState& game) {
    if (game.run.mode == Mode::automatic) return;
    game.run.decisions.push_back({game.hand.player.hardTotal, game.hand.player.softTotal,
                                  game.hand.dealer.hardTotal, game.hand.correctChoice, game.hand.choice});
}

}  // namespace

void recordNatural(GameState& game) {
    game.hand.playerNatural = true;
    game.session.score.blackjacks += 1;
}

PlayerTurnEnd playerTurn(GameState& game, Console& console) {
    Hand& player = game.hand.player;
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
        game.hand.correctChoice = findCorrectChoice(player, game.hand.dealer.hardTotal);
        game.hand.choice =
            enterChoice(console, game.hand, game.hand.correctChoice, game.session.score, game.run);
        recordDecision(game);
        if (game.hand.choice == Choice::stand) return PlayerTurnEnd::stood;
    }
}

}  // namespace twentyone
