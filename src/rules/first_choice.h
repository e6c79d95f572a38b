// Every decision of the history as the learner first met it: the cell, the
// first choice and the correct one, whether it was known (right at the
// first choice, without the answer shown), when it was taken and how long
// the choice took. The drill's schedule, the plan and the progress report
// judge the learner by these.
#pragma once

#include <cstdint>
#include <vector>

#include "console/devices.h"
#include "rules/chart_cell.h"
#include "rules/choice.h"

namespace twentyone {

struct FirstChoice {
    ChartCell cell;
    bool knewIt = false;
    std::int64_t unixSeconds = 0;  // 0 when the history does not say
    int msToChoose = -1;           // -1 unknown
    bool drill = false;
    std::int64_t run = 0;
    Choice first = Choice::stand;
    Choice correct = Choice::stand;
};

// The runs' decisions in the order they were taken.
std::vector<FirstChoice> firstChoicesOf(const std::vector<PastRun>& runs);

}  // namespace twentyone
