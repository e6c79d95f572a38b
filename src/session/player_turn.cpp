#include "session/player_turn.h"

#include "rules/correct_choice.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"
#include "screens/table_screen.h"
#include "session/choice_entry.h"
#include "session/deal_card.h"

namespace twentyone {

namespace {

void dealPlayerCard(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds) {
    dealCard(console, hand.player, hand.tablePictures, playerPicturesRow, random, pauseSeconds);
    showTotals(console, hand.dealer, hand.player);
}

// The decision as finally taken, the answer to a warning included.
void recordDecision(GameState& game) {
    if (game.run.mode == Mode::automatic) return;
    game.run.decisions.push_back({game.hand.player.hardTotal, game.hand.player.softTotal,
                                  game.hand.dealer.hardTotal, game.hand.correctChoice, game.hand.choice});
}

}  // namespace

void recordNatural(HandRecord& hand, Score& score) {
    hand.playerNatural = true;
    score.blackjacks += 1;
}

PlayerTurnEnd playerTurn(GameState& game, Console& console) {
    Hand& player = game.hand.player;
    for (;;) {
        dealPlayerCard(console, game.hand, game.run.random, game.run.pauseSeconds);
        if (player.cardCount < 2) continue;
        // Only the first two cards can make a natural; 21 with more is asked on.
        if (isNatural(player)) {
            recordNatural(game.hand, game.session.score);
            return PlayerTurnEnd::stood;
        }
        if (player.hardTotal > twentyOne) {
            player = busted(player);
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
