// The key wait and the standard pause that every screen uses.
#pragma once

#include "console/console.h"
#include "game_state.h"

namespace twentyone {

// Waits for one key and leaves it in lastKey (upper-cased, F1-F3 as "1"-"3"),
// with keyMatches the number of characters of allowedKeys equal to it; the
// accept tone confirms an allowed key, the reject tone any other.
void waitKey(GameState& game, Console& console);

// Waits pauseSeconds; keys typed meanwhile stay for the next waitKey.
void pause(GameState& game, Console& console);

}  // namespace twentyone
