// The basic-strategy charts for hard and soft totals, drawn over the right
// half of the table until a key is pressed, and the table given back.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

void showHardChart(GameState& game, Console& console);
void showSoftChart(GameState& game, Console& console);

// Waits for a key, erases the chart and repaints the right half of the
// table, the cards it covered included.
void restoreTable(GameState& game, Console& console);

}  // namespace twentyone
