// The player's side of a hand: the first two cards, the natural, and hit
// after hit until the player stands or goes over 21.
#pragma once

#include "console/console.h"
#include "session/records.h"

namespace twentyone {

// Reads the run's mode, switches, pause and generator and keeps the
// decisions in its record; counts a natural in the score.
PlayerTurnEnd playerTurn(Console& console, HandRecord& hand, RunRecord& run, Score& score);

// playerNatural set and one more natural counted.
void recordNatural(HandRecord& hand, Score& score);

}  // namespace twentyone
