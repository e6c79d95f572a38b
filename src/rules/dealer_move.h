// The house rule: what the dealer does after each card of the dealer's
// play.
#pragma once

#include "rules/hand.h"

namespace twentyone {

inline constexpr int dealerStandsFrom = 17;  // on every 17, soft or hard

// The tests in their order, the first that holds decides: over 21, a hard
// total of 17 to 21, a soft total of 17 to 21, the stop against the
// player's natural, else one more card.
enum class DealerMove { bust, standOnHard, standOnSoft, stopForNatural, draw };

DealerMove dealerMove(const Hand& dealer, bool playerHasNatural);

}  // namespace twentyone
