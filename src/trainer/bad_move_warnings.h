// The warning when the player picks the other choice than the correct one:
// a beep, two lines that say why the correct choice is better, and the offer
// to change.
#pragma once

#include "console/console.h"
#include "game_state.h"

namespace twentyone {

void warnBadMove(GameState& game, Console& console);

}  // namespace twentyone
