// The casino game's choice area in the message box: a box for each play
// the table allows now, each in a place of its own (Hit, Stand, Double,
// Split, Surrender), its key letter in white and blinking while the correct
// play is shown; and the message box's inside cleared for the questions.
#pragma once

#include <string_view>

#include "console/console.h"
#include "rules/casino_allowed_plays.h"

namespace twentyone {

// "H", "S", "D", "P", "R".
char playKey(casino::Play play);

void drawCasinoChoiceBoxes(Console& console, const casino::PlaySet& allowed, casino::Play correct,
                           bool correctBlinks);

// Rows 20 to 22 inside the message box, red again.
void clearMessageInside(Console& console);

}  // namespace twentyone
