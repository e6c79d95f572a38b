// The deal of a drill hand: the cell it starts in, chosen afresh for every
// hand by the learner's record over all runs, and the cards that make it.
#pragma once

#include <optional>
#include <vector>

#include "console/console.h"
#include "console/random.h"
#include "rules/chart_cell.h"
#include "rules/drill_hand.h"
#include "session/decision_log.h"
#include "session/records.h"

namespace twentyone {

struct DrillHand {
    ChartCell cell;
    OpeningCards cards;
};

// The basis as the history stands now, and the odds' costs.
DrillBasis readDrillBasis(DecisionLog& history);

// The next drill hand for the history as read and this run's decisions
// so far, from the drill's generator.
DrillHand nextDrillHand(const DrillBasis& basis, const std::vector<Decision>& decisions, RandomState& random);

// The same for the run: the history is read and the odds worked out into
// the basis at the run's first drill hand only.
DrillHand nextDrillHand(DecisionLog& history, std::optional<DrillBasis>& basis,
                        const std::vector<Decision>& decisions, RandomState& random);

// Seeds the drill's generator from the clock in another way than the
// cards' own, from the whole time of day.
void seedDrillFromClock(Console& console, RandomState& random);

}  // namespace twentyone
