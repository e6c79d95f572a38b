// The end of a session: the verdict on the bankroll against the $100 the
// session began with, then the end of the program.
#pragma once

#include "console/console.h"
#include "game_state.h"

namespace twentyone {

// Every session begins with this bankroll, and the verdict weighs the
// bankroll against it.
inline constexpr float startingBankroll = 100;

[[noreturn]] void endSession(GameState& game, Console& console);

}  // namespace twentyone
