// The dealer's side of a hand: the face-up card and the hole card at the
// start, and after the player has stood the dealer's play by the house rule.
#pragma once

#include "console/console.h"
#include "console/random.h"
#include "session/records.h"

namespace twentyone {

// First call of a hand (the dealer has no points): deals the face-up card and
// lays the hole card beside it. Second call: turns the hole card and draws
// until the dealer stands, busts or stops for the player's natural.
void dealerTurn(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds);

}  // namespace twentyone
