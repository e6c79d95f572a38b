// The chart's rules in words, for the learner: the rule that gives a cell
// its answer ("soft 13-17: always hit"), and where the answer is a close
// call, by how much.
#pragma once

#include <optional>
#include <string>

#include "rules/chart_cell.h"
#include "rules/choice.h"
#include "rules/odds.h"

namespace twentyone {

// Within this much of the $1 bet the two choices are a close call.
inline constexpr double closeCallDollars = 0.03;

const char* choiceWord(Choice choice);  // "hit", "stand"

// The rule of the cell's row, as the charts' rule reads.
std::string ruleOf(const ChartCell& cell);

// Where the other choice gives away less than closeCallDollars on the $1
// bet against the chart's: "a close call: standing gives away only
// $0.0065"; where the other is the better play (the chart keeps its rule
// simple), that it is and by how much. None elsewhere.
std::optional<std::string> closeCallText(const CellOdds& odds);

// For the report after the verdict, after what a mistake gave away: "; a
// close call", or where the chart's choice is not the best play, "; hit is
// better"; "" elsewhere.
std::string closeCallMark(const CellOdds& odds);

}  // namespace twentyone
