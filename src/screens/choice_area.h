// The choice area in the message box: the Hit and Stand boxes at the left,
// each with its key letter, and the legend of the function keys from
// column 39.
#pragma once

#include "console/console.h"
#include "rules/choice.h"

namespace twentyone {

// The divider between the boxes and the legend, which the warnings and the
// settlement keep when they clear the area.
inline constexpr int choiceDividerColumn = 39;

// Draws the whole area; with correctBlinks the key letter of correctChoice
// is written again blinking. Leaves blinking white on cyan in force.
void drawChoiceArea(Console& console, Choice correctChoice, bool correctBlinks);

}  // namespace twentyone
