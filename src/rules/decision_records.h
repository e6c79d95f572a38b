// The learner's history as plain text, one line a decision, for a host that
// keeps text (the web page's storage): each line holds the run's number and
// drill flag and every field of the decision, so a decision is written whole
// the moment it is taken, by appending its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/decision.h"

namespace twentyone {

// The number a run keeps its next decision under (current: the number of
// its decisions so far, 0 before the first): the one after the history's
// last run for a new run, and again for one that a later run has passed
// (a history loaded in place of the one the run began in, or another page
// playing at once), so that two runs never share a number.
std::int64_t runNumberFor(const std::vector<PastRun>& runs, std::int64_t current);

// The decision's line, ended by a line end.
std::string decisionRecord(std::int64_t run, bool drill, const Decision& decision);

// Every run's lines, in the runs' order and each run's decisions in theirs.
std::string decisionRecords(const std::vector<PastRun>& runs);

// The runs of the lines, by run number, each run's decisions in the order of
// its lines. A line that is not a decision's (cut short by a full storage,
// say) is passed over, so one bad line costs that decision alone.
std::vector<PastRun> pastRunsOf(std::string_view records);

}  // namespace twentyone
