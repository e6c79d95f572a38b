// The cell of the strategy charts that a decision falls in, and the
// learner's record of each cell: how often they decided there and how often
// they did not know the play (rules/decision.h: the first choice judges, and
// one made with the answer shown is not known). The progress chart and the
// drills read the history this way.
#pragma once

#include <compare>
#include <map>
#include <vector>

#include "rules/decision.h"

namespace twentyone {

// A row of a chart (the counted total, soft or hard) and its column, the
// dealer's face-up card (1 for an ace).
struct ChartCell {
    bool soft = false;
    int total = 0;
    int dealerCard = 0;
    auto operator<=>(const ChartCell&) const = default;
};

// A hand's two totals differ only when it holds an ace, and then the soft
// total counts while it is 21 or under.
ChartCell chartCellOf(const Decision& decision);

struct CellRecord {
    int decisions = 0;
    int mistakes = 0;  // not known: a wrong first choice, or one made with the answer shown
};

using CellRecords = std::map<ChartCell, CellRecord>;

void addDecision(CellRecords& records, const Decision& decision);
CellRecords cellRecordsOf(const std::vector<PastRun>& runs);

}  // namespace twentyone
