// The learner's progress over every run the history holds, for
// `twentyone --progress`, judged by the first choices: in every cell of the
// two charts the percent right over its last 20 first choices (as "right of
// all" where fewer than five are too few to judge), the decisions behind it
// and the cell's state on the drill's schedule (new, learning, known, due);
// the last ten runs and all of them; the expected loss per 100 decisions of
// ordinary play at the learner's present accuracy, now and day by day; the
// cells to practise with their last five first choices; the next cells to
// practise with their right play and its rule; and the close calls met.
// And the one line about the history that the report after the verdict
// adds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/decision.h"
#include "rules/first_choice.h"
#include "rules/odds.h"

namespace twentyone {

inline constexpr int runsShown = 10;
inline constexpr int recentDecisions = 100;
inline constexpr int fewestToJudge = 5;
inline constexpr int lastInACell = 20;  // a cell's percent counts its latest first choices only

// Lines of at most 80 columns, each ended by a line end; with colour, each
// percent in green (95 % and above), yellow, or red (below 80 %) and each
// state by ANSI SGR, which takes no columns. A history without a decision
// on the charts is the one line of noHistoryLine.
std::string progressReport(const std::vector<FirstChoice>& history, const OddsTable& odds, double nowSeconds,
                           bool colour);

extern const char* const noHistoryLine;

// Colour only for a person at a terminal that can show it and who has not
// asked for none: standard output a terminal, NO_COLOR unset or empty, and
// TERM set and not "dumb" (a terminal type known to take no escapes).
bool progressInColour(bool toTerminal, const char* noColour, const char* terminalType);

// The chance of a wrong first choice in each cell, and in a cell missing
// from them.
struct WrongChances {
    std::map<ChartCell, double> cells;
    double unmet = 0;
};

// The expected loss per decision of ordinary play, per $1 bet: over every
// cell, its share of ordinary play (rules/deal_shares.h) × the chance of a
// wrong first choice there × what that gives away.
double expectedLossPerDecision(const WrongChances& chances, const std::map<ChartCell, double>& shares,
                               const OddsTable& odds);

// Every decision as CSV, a header line first: run, time (UTC, ISO 8601, ""
// when unknown), cell, first choice, correct choice, known (1 or 0).
std::string decisionsCsv(const std::vector<FirstChoice>& history);

}  // namespace twentyone
