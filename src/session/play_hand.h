// The road of one hand, from a fresh hand to the end of settlement.
#pragma once

#include "console/console.h"
#include "session/records.h"

namespace twentyone {

AfterHand playHand(GameState& game, Console& console);

// The playing screen as a hand begins: cleared to blue, the scoreboard, the
// header bar, the table and both totals.
void drawTableScreen(GameState& game, Console& console);

}  // namespace twentyone
