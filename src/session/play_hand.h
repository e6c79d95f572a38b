// The road of one hand, from a fresh hand to the end of settlement.
#pragma once

#include "console/console.h"
#include "session/decision_log.h"
#include "session/records.h"

namespace twentyone {

// Plays the hand on the fresh record it is given, which the caller makes
// anew for every hand; gives each step of the hand the parts of the run and
// the session that it reads or changes.
// The history takes the decisions and gives a drill the runs before.
AfterHand playHand(Console& console, RunRecord& run, SessionRecord& session, HandRecord& hand,
                   DecisionLog& history);

}  // namespace twentyone
