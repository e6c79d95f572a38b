// The learner's progress over every run the history holds, for
// `twentyone --progress`: the percent correct and the number of decisions in
// every cell of the two charts, the last ten runs and all of them together
// (how often correct, what the mistakes gave away), and the five cells that
// have cost the most. Each decision is judged by its first choice, and one
// made with the answer shown counts as not known.
#pragma once

#include <string>
#include <vector>

#include "rules/decision.h"
#include "rules/odds.h"

namespace twentyone {

inline constexpr int runsShown = 10;

// Lines of at most 80 columns, each ended by a line end; with colour, each
// played cell's percent in green (95 % and above), yellow, or red (below
// 80 %) by ANSI SGR, which takes no columns. A history without a decision
// is the one line of noHistoryLine.
std::string progressReport(const std::vector<PastRun>& runs, const OddsTable& odds, bool colour);

extern const char* const noHistoryLine;

// Colour only for a person at a terminal that can show it and who has not
// asked for none: standard output a terminal, NO_COLOR unset or empty, and
// TERM set and not "dumb" (a terminal type known to take no escapes).
bool progressInColour(bool toTerminal, const char* noColour, const char* terminalType);

}  // namespace twentyone
