// The decisions' CSV (progress_report.h, decisionsCsv) read back into runs,
// so that a history saved as that file can be loaded again: each line one
// decision of its run, judged as it was judged when written.
//
// The file holds a decision's cell, first and correct choices, whether it
// was known and its time, and no more: a decision read back takes its first
// choice as the one taken, and "not known" with the correct first choice
// comes back as the answer having been shown. Runs are ordinary play (the
// file does not say which were drills). Writing what was read gives the same
// file again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/decision.h"

namespace twentyone {

struct DecisionsCsvReading {
    std::vector<PastRun> runs;  // by run number; empty when error is set
    std::string error;          // "line 3: ...", or "" when the whole file was read
};

// Line ends LF or CR LF; blank lines are passed over.
DecisionsCsvReading readDecisionsCsv(std::string_view text);

}  // namespace twentyone
