// How a hand counts its cards: every card drawn adds to the counts and the
// totals, a hand over 21 keeps its total as the bust total, and the first
// two cards may make a natural.
#pragma once

#include "rules/card.h"
#include "rules/hand.h"

namespace twentyone {

// The hand with one more card: its count, its aces, the hard total and the
// soft total that follows from them.
Hand withCard(Hand hand, const Card& card);

// The hand gone over 21: the hard total moves to the bust total and the hard
// total is 0 again.
Hand busted(Hand hand);

// A soft 21 of the first two cards; 21 with more cards is no natural.
bool isNatural(const Hand& hand);

}  // namespace twentyone
