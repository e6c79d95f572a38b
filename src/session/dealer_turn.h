// The dealer's side of a hand, in two steps that the hand's road calls in
// turn: the face-up card and the hole card at the start, and after the
// player has stood the dealer's play by the house rule.
#pragma once

#include "console/console.h"
#include "console/random.h"
#include "session/records.h"

namespace twentyone {

// At the start of the hand: deals the face-up card (a drill hand's given
// one) and lays the hole card beside it.
void dealDealerOpening(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds);

// Once the player has stood: turns the hole card and draws until the dealer
// stands, busts or stops for the player's natural.
void playDealerHand(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds);

}  // namespace twentyone
