// The scoreboard on row 25: hands won by each side, the bankroll and the
// naturals dealt. Written without a line end, so the screen never scrolls.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

void showScoreboard(GameState& game, Console& console);

}  // namespace twentyone
