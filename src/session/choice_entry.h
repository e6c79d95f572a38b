// The player's decision, hit or stand: the Hit and Stand boxes, the legend
// of the function keys, the charts, the reveal of the correct choice, and in
// the automatic mode the correct choice taken at once.
#pragma once

#include "console/console.h"
#include "rules/choice.h"
#include "rules/decision.h"
#include "rules/score.h"
#include "session/records.h"

namespace twentyone {

// The decision as the player made it: the first choice, the one finally
// taken (a warning's answer included), and what came before the first.
struct EnteredChoice {
    Choice first = Choice::stand;
    Choice taken = Choice::stand;
    ChoiceAids aids;
};

// Reads the hand on the table, the scoreboard for the charts' repaint, and
// the run's mode and its Help and Warning switches.
EnteredChoice enterChoice(Console& console, const HandRecord& hand, Choice correctChoice, const Score& score,
                          Mode mode, Switches switches);

}  // namespace twentyone
