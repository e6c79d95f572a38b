// The player's decision, hit or stand: the Hit and Stand boxes, the legend
// of the function keys, the charts, the reveal of the correct choice, and in
// the automatic mode the correct choice taken at once.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

// Leaves the decision in choice, the correct choice after a warning
// answered yes.
void enterChoice(GameState& game, Console& console);

}  // namespace twentyone
