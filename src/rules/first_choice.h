// The history as the learner's first choices: one entry a decision, in the
// order the runs began and the decisions were taken, each judged as the
// schedule and the reports judge the learner.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/chart_cell.h"
#include "rules/choice.h"
#include "rules/decision.h"

namespace twentyone {

struct FirstChoice {
    ChartCell cell;
    bool knewIt = false;  // the first choice correct, and made without the answer shown
    std::int64_t unixSeconds = 0;
    int msToChoose = -1;  // -1 unknown (decisions kept before the time was)
    bool drill = false;
    std::int64_t run = 0;
    Choice first = Choice::stand;
    Choice correct = Choice::stand;
};

std::vector<FirstChoice> firstChoicesOf(const std::vector<PastRun>& runs);

}  // namespace twentyone
