// The deal of a drill hand: the cell it starts in, the most urgent on the
// spaced schedule (rules/drill_schedule.h) for the learner's first choices
// over all runs and this run's so far, and the cards that make it.
#pragma once

#include <optional>
#include <vector>

#include "console/console.h"
#include "console/random.h"
#include "rules/chart_cell.h"
#include "rules/drill_hand.h"
#include "rules/first_choice.h"
#include "session/decision_log.h"
#include "session/records.h"

namespace twentyone {

struct DrillHand {
    ChartCell cell;
    OpeningCards cards;
};

// The schedule as the history's first choices leave it now, and the odds'
// costs.
DrillBasis drillBasisOf(const std::vector<FirstChoice>& history, double nowSeconds);

// The next drill hand: the run's decisions that the schedule has not seen
// yet (those of the hand before) are fed to it at the time now, then the
// most urgent cell is dealt from the drill's generator.
DrillHand nextDrillHand(DrillBasis& basis, const std::vector<Decision>& decisions, double nowSeconds,
                        RandomState& random);

// The same for the run: the history is read and the odds worked out into
// the basis at the run's first drill hand only.
DrillHand nextDrillHand(DecisionLog& history, std::optional<DrillBasis>& basis,
                        const std::vector<Decision>& decisions, double nowSeconds, RandomState& random);

// Seeds the drill's generator from the clock in another way than the
// cards' own, from the whole time of day.
void seedDrillFromClock(Console& console, RandomState& random);

}  // namespace twentyone
