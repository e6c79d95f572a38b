// The drill's schedule as the learner's first choices leave it: each one
// fed to its cell's memory in the order taken, at its own time.
//
// The history does not mark where one hand ends and the next begins, so
// each of its decisions counts as a hand of its own (a hand asks one to
// three); and a run that began after a miss finds that miss back at once,
// as does the run that reads the schedule.
#pragma once

#include <vector>

#include "rules/drill_schedule.h"
#include "rules/first_choice.h"

namespace twentyone {

// A first choice whose time is unknown (0) counts as taken now; one whose
// time to choose is unknown, as a quick one.
void replayFirstChoice(DrillSchedule& schedule, const FirstChoice& choice, double nowSeconds);

DrillSchedule scheduleOf(const std::vector<FirstChoice>& history, double nowSeconds);

}  // namespace twentyone
