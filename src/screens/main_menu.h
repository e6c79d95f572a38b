// The main menu: Play, the Warning and Help switches, More..., Quit, and the
// rules panel.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

// Returns when the player chooses Play, with a new session's bankroll and
// counters; Quit ends the program through the verdict and does not return.
void runMainMenu(GameState& game, Console& console);

// The two switch states on the menu.
void showMenuSwitches(GameState& game, Console& console);

}  // namespace twentyone
