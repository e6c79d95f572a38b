// The playing screen on which every hand is played: the product-name bar,
// the table frame with DEALER and PLAYER, the message box, and the two
// totals lines that tell after every card what each side is showing.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

// The product-name bar with its shadow, rows 2 and 3.
void drawHeaderBar(Console& console);

// The table frame, the vertical words and the message box, rows 4 to 23.
void drawTable(Console& console);

// The dealer's totals line on row 10 and the player's on row 17; leaves
// yellow on blue in force.
void showTotals(GameState& game, Console& console);

// Interim: the form the strategy charts call, until this file takes it as its own.
void showTotals(Console& console, const Hand& dealer, const Hand& player);

}  // namespace twentyone
