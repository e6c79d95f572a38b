// Which warning answers a choice against the correct one, and how the
// seventh warning words the dealer's card. Both decide, neither draws.
#pragma once

#include "console/text.h"
#include "rules/choice.h"
#include "rules/hand.h"

namespace twentyone {

// The warning for the player's totals when the player took the other choice
// than correctChoice: 1 to 4 when the correct choice is Stand, 5 to 7 when it
// is Hit, 0 when none holds.
int badMoveWarningNumber(const Hand& player, Choice correctChoice);

// The dealer's position as the seventh warning words it: "a total of 7. ",
// or "a soft Ace.   " for an ace.
Text dealerPhraseFor(float dealerCard);

}  // namespace twentyone
