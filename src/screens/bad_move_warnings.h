// The warning when the player picks the other choice than the correct one:
// a beep, two lines that say why the correct choice is better, and the offer
// to change.
#pragma once

#include "console/console.h"
#include "rules/choice.h"
#include "rules/hand.h"

namespace twentyone {

// What the warning did with the player's choice, the other than
// correctChoice: the player took the offer to change to correctChoice, or
// kept the choice. With the warnings off nothing shows and the choice stands.
enum class WarningResult { notShown, choiceChanged, choiceKept };

WarningResult warnBadMove(Console& console, bool warningOn, const Hand& player, float dealerCard,
                          Choice correctChoice);

}  // namespace twentyone
