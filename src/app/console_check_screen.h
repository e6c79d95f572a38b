// The screen that greets the player until the title and the table arrive: it
// shows what the console can do (every colour pair, the glyphs of cards and
// frames, number and money texts, blinking) and the codes of the key read.
#pragma once

#include "console/console.h"
#include "game_state.h"

namespace twentyone {

// Draws the check screen, waits for one key and writes its codes.
void showConsoleCheck(GameState& game, Console& console);

}  // namespace twentyone
