#include "session/play_hand.h"

#include "screens/table_screen.h"
#include "session/dealer_turn.h"
#include "session/drill_deal.h"
#include "session/player_turn.h"
#include "session/settlement.h"

namespace twentyone {

namespace {

constexpr float automaticPauseSeconds = 0.1F;

}  // namespace

AfterHand playHand(Console& console, RunRecord& run, SessionRecord& session, HandRecord& hand) {
    if (run.mode == Mode::automatic) run.pauseSeconds = automaticPauseSeconds;
    if (run.drill) hand.openingCards = nextDrillHand(console, run).cards;
    drawTableScreen(console, session.score, hand.dealer, hand.player);
    dealerTurn(console, hand, run.random, run.pauseSeconds);
    // After a bust the dealer keeps the face-up card and the hole card.
    if (playerTurn(console, hand, run, session.score) == PlayerTurnEnd::stood) {
        dealerTurn(console, hand, run.random, run.pauseSeconds);
    }
    return settleHand(console, hand, session, run);
}

}  // namespace twentyone
