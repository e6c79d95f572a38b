// The scoreboard on row 25: hands won by each side, the bankroll and the
// naturals dealt. Written without a line end, so the screen never scrolls.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

void showScoreboard(GameState& game, Console& console);

// Interim: the form the strategy charts call, until this file takes it as its own.
void showScoreboard(Console& console, const Score& score);

}  // namespace twentyone
