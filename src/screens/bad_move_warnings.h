// The warning when the player picks the other choice than the correct one:
// a beep, two lines that say why the correct choice is better, and the offer
// to change.
#pragma once

#include "console/console.h"
#include "rules/choice.h"
#include "rules/hand.h"

namespace twentyone {

// The choice as finally taken: correctChoice when the player takes the
// offer, else the player's own choice, which differs from it. With the
// warnings off nothing shows and the player's choice stands.
Choice warnBadMove(Console& console, bool warningOn, const Hand& player, float dealerCard,
                   Choice correctChoice, Choice choice);

}  // namespace twentyone
