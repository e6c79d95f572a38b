// The road of one hand of the casino game, from the shuffle check and the
// deal to each hand's settlement and the question whether to play on.
#pragma once

#include "console/console.h"
#include "session/casino_game.h"
#include "session/records.h"

namespace twentyone {

AfterHand playCasinoHand(Console& console, CasinoGame& game, RunRecord& run, SessionRecord& session);

}  // namespace twentyone
