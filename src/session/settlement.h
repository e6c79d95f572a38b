// The end of every hand: the final totals, each side's result over its
// totals line, the money, the counters, the tones, and the question whether
// to play on.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

AfterHand settleHand(GameState& game, Console& console);

// The player's loss: counted, paid, shown and sounded.
void dealerWinsHand(GameState& game, Console& console);

// The player's win: counted, paid (a natural one and a half), shown and sounded.
void playerWinsHand(GameState& game, Console& console);

// The Play and Quit boxes and their answer: nextHand or toMainMenu.
AfterHand askPlayOrQuit(GameState& game, Console& console);

}  // namespace twentyone
