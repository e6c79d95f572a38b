// The player's side of a hand: the first two cards, the natural, and hit
// after hit until the player stands or goes over 21.
#pragma once

#include <vector>

#include "console/console.h"
#include "console/random.h"
#include "session/decision_log.h"
#include "session/records.h"

namespace twentyone {

// Draws from the cards' generator, keeps the decisions of ordinary play in
// the run's list and hands each to the history, and counts a natural in the
// score.
PlayerTurnEnd playerTurn(Console& console, HandRecord& hand, const HandSettings& settings,
                         RandomState& random, std::vector<Decision>& decisions, DecisionLog& history,
                         Score& score);

// playerNatural set and one more natural counted.
void recordNatural(HandRecord& hand, Score& score);

}  // namespace twentyone
