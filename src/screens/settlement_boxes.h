// The settlement on the table screen: each side's result over its totals
// line, the function-key hints taken away, the outcome line, and the Play
// and Quit boxes in the place of the Hit and Stand boxes.
#pragma once

#include "console/console.h"
#include "rules/settlement_outcome.h"

namespace twentyone {

// Both result lines, in the colour of the totals lines.
void showResultLines(Console& console, const SettlementOutcome& outcome);

// Takes the function-key hints away and keeps the divider in column 39.
void clearHints(Console& console);

// "Player  WINS !!!", "Player  Loses." or the tie, on row 21.
void showOutcomeLine(Console& console, Winner winner);

// The two boxes, the P blinking as the answer that Enter gives.
void drawPlayAndQuitBoxes(Console& console);

}  // namespace twentyone
