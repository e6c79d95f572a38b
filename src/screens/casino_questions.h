// The casino game's two questions in the message box, in the look of the
// seed's warnings: the insurance offer (y/N) and the warning that offers to
// change a choice against the chart (Y/n).
#pragma once

#include "console/console.h"
#include "rules/casino_warning_text.h"

namespace twentyone {

// Y takes insurance; N and Enter decline it. With help on, the letter of
// the chart's answer blinks.
bool askInsurance(Console& console, bool correctIsTake, bool helpOn);

// A beep, the warning's two lines and its question: Y or Enter takes the
// change, N refuses it; any other key is refused by its tone alone.
bool offerChange(Console& console, const casino::WarningText& warning);

}  // namespace twentyone
