// The road of one hand, from the per-hand reset to the end of settlement.
#pragma once

#include "console/console.h"
#include "game_state.h"

namespace twentyone {

AfterHand playHand(GameState& game, Console& console);

}  // namespace twentyone
