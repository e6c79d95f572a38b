// The correct choice of basic strategy, hit or stand, for the player's hand
// as it stands against the dealer's face-up card. It decides, it draws
// nothing.
#pragma once

#include "rules/choice.h"
#include "rules/hand.h"

namespace twentyone {

// Hit or stand for the player's totals against the dealer's face-up card
// (1 for an ace). The strategy charts and the odds are drawn from it too.
Choice findCorrectChoice(const Hand& player, float dealerCard);

}  // namespace twentyone
