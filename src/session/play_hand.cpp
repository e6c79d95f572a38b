#include "session/play_hand.h"

#include "screens/table_screen.h"
#include "session/dealer_turn.h"
#include "session/drill_deal.h"
#include "session/player_turn.h"
#include "session/settlement.h"

namespace twentyone {

AfterHand playHand(Console& console, RunRecord& run, SessionRecord& session, HandRecord& hand,
                   DecisionLog& history) {
    const HandSettings settings = run.handSettings();
    if (run.drill)
        hand.openingCards = nextDrillHand(history, run.drillBasis, run.decisions,
                                          static_cast<double>(console.unixSeconds()), run.drillRandom)
                                .cards;
    drawTableScreen(console, session.score, hand.dealer, hand.player);
    dealDealerOpening(console, hand, run.random, settings.pauseSeconds);
    // After a bust the dealer keeps the face-up card and the hole card.
    if (playerTurn(console, hand, settings, run.random, run.decisions, history, session.score) ==
        PlayerTurnEnd::stood) {
        playDealerHand(console, hand, run.random, settings.pauseSeconds);
    }
    return settleHand(console, hand, settings.mode, session, run.handsPlayed);
}

}  // namespace twentyone
