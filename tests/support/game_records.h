// The three records of a game side by side, for the tests that set up a
// table and play on it, and the session's calls made on them.
#pragma once

#include "console/console.h"
#include "screens/table_screen.h"
#include "session/play_hand.h"
#include "session/records.h"

namespace twentyone::testing {

struct GameRecords {
    RunRecord run;
    SessionRecord session;
    HandRecord hand;
};

// The table screen as a hand starts on these records.
inline void drawTableScreen(Console& console, const GameRecords& game) {
    twentyone::drawTableScreen(console, game.session.score, game.hand.dealer, game.hand.player);
}

// One hand on a fresh hand record, as the session loop plays it; the record
// stays for the test to look at. Its decisions go to the history, or nowhere.
inline AfterHand playFreshHand(Console& console, GameRecords& game, DecisionLog& history) {
    game.hand = HandRecord{};
    return playHand(console, game.run, game.session, game.hand, history);
}

inline AfterHand playFreshHand(Console& console, GameRecords& game) {
    NoDecisionLog nowhere;
    return playFreshHand(console, game, nowhere);
}

}  // namespace twentyone::testing
