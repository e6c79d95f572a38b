#include "session/player_turn.h"

#include "rules/correct_choice.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"
#include "screens/table_screen.h"
#include "session/choice_entry.h"
#include "session/deal_card.h"

namespace twentyone {

namespace {

// A drill hand's first cards are given; every other card is drawn.
void dealPlayerCard(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds) {
    const auto place = static_cast<std::size_t>(hand.player.cardCount);
    if (hand.openingCards && place < hand.openingCards->player.size()) {
        dealCard(console, hand.player, hand.tablePictures, playerPicturesRow,
                 hand.openingCards->player[place], pauseSeconds);
    } else {
        dealCard(console, hand.player, hand.tablePictures, playerPicturesRow, random, pauseSeconds);
    }
    showTotals(console, hand.dealer, hand.player);
}

// The decision, its first choice and the one taken: into the run's list for
// the report, and to the history as it is taken.
void recordDecision(Console& console, std::vector<Decision>& decisions, DecisionLog& history,
                    const HandRecord& hand, Choice correctChoice, const EnteredChoice& entered) {
    const Decision decision{static_cast<int>(hand.player.hardTotal),
                            static_cast<int>(hand.player.softTotal),
                            static_cast<int>(hand.dealer.hardTotal),
                            correctChoice,
                            entered.first,
                            entered.taken,
                            entered.aids,
                            console.unixSeconds()};
    decisions.push_back(decision);
    history.keep(decision);
}

}  // namespace

void recordNatural(HandRecord& hand, Score& score) {
    hand.playerNatural = true;
    score.blackjacks += 1;
}

PlayerTurnEnd playerTurn(Console& console, HandRecord& hand, const HandSettings& settings,
                         RandomState& random, std::vector<Decision>& decisions, DecisionLog& history,
                         Score& score) {
    Hand& player = hand.player;
    for (;;) {
        dealPlayerCard(console, hand, random, settings.pauseSeconds);
        if (player.cardCount < 2) continue;
        // Only the first two cards can make a natural; 21 with more is asked on.
        if (isNatural(player)) {
            recordNatural(hand, score);
            return PlayerTurnEnd::stood;
        }
        if (player.hardTotal > twentyOne) {
            player = busted(player);
            return PlayerTurnEnd::busted;
        }
        const Choice correctChoice = findCorrectChoice(player, hand.dealer.hardTotal);
        const EnteredChoice entered =
            enterChoice(console, hand, correctChoice, score, settings.mode, settings.switches);
        // The automatic mode keeps none of its own.
        if (settings.mode != Mode::automatic)
            recordDecision(console, decisions, history, hand, correctChoice, entered);
        if (entered.taken == Choice::stand) return PlayerTurnEnd::stood;
    }
}

}  // namespace twentyone
