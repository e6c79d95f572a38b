// The scoreboard on row 25: hands won by each side, the bankroll and the
// naturals dealt. Written without a line end, so the screen never scrolls.
#pragma once

#include "console/console.h"
#include "rules/score.h"

namespace twentyone {

void showScoreboard(Console& console, const Score& score);

}  // namespace twentyone
