// The player's side of a hand: the first two cards, the natural, and hit
// after hit until the player stands or goes over 21.
#pragma once

#include "console/console.h"
#include "session/records.h"

namespace twentyone {

PlayerTurnEnd playerTurn(GameState& game, Console& console);

// playerNatural set and one more natural counted.
void recordNatural(HandRecord& hand, Score& score);

}  // namespace twentyone
