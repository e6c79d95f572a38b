// The top of the program: the start-up steps, then the session.
#pragma once

#include <functional>

#include "console/console.h"
#include "console/random.h"
#include "screens/main_menu.h"
#include "session/decision_log.h"
#include "session/records.h"

namespace twentyone {

// Runs the start-up and the session; the program ends inside, through the
// console, and never comes back here. The history takes every decision of
// ordinary play.
[[noreturn]] void runProgram(Console& console, RunRecord& run, SessionRecord& session, DecisionLog& history);

// The session loop from the state given: the menu (with the rules panel
// given) until Play, hands until they end the session or go back to the
// menu, and the verdict at the end. playOneHand plays one hand and says
// what follows it.
[[noreturn]] void runSessions(Console& console, RunRecord& run, SessionRecord& session, SessionState state,
                              const RulesPanel& panel, const std::function<AfterHand()>& playOneHand);

// The start-up steps up to the first session state: the pause length, the
// mode text, the first screen and its key, the seeds, the bankroll. A
// drill (run.drill, set before) is ordinary play.
void startProgram(Console& console, RunRecord& run, Score& score);

// The mode text chooses the mode: exactly "A" plays by itself, anything else
// is ordinary play; exactly "H" starts it with the Help switch on.
Mode modeOf(const Text& modeText);
bool helpOnAtStart(const Text& modeText);

// Seeds the generator from the minutes and seconds of the clock, so the
// moment of the first key press chooses the cards; the hours play no part.
void seedFromClock(Console& console, RandomState& random);

}  // namespace twentyone
