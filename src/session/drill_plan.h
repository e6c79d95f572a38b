// `twentyone --plan [N]`: the next cells the drill would deal now, most
// urgent first, one a line, each with why: "hard 16 v 10  missed 3 of the
// last 5". And the words for a cell's place on the schedule, which the
// progress report shares.
#pragma once

#include <string>
#include <vector>

#include "rules/drill_schedule.h"
#include "rules/first_choice.h"

namespace twentyone {

// "hard 16 v 10", "soft 18 v A".
std::string shortCellName(const ChartCell& cell);

// Why the cell stands where it does on the schedule now: "new",
// "missed 3 of the last 5", "due since 2 days", ...
std::string reasonOf(const DrillSchedule& schedule, const ScheduledCell& cell, double nowSeconds);

// "12 minutes", "5 hours", "2 days": a span of time to the unit a learner
// plans by.
std::string spanText(double seconds);

// The first `count` cells of the drill's order for the history at the time
// now, lines ended by a line end; a history without a decision is the one
// line of noHistoryLine.
std::string drillPlan(const std::vector<FirstChoice>& history, const std::vector<double>& costs,
                      double nowSeconds, int count);

}  // namespace twentyone
