// The two numbers every count of a hand rests on: an ace counts 1, or 11
// while that keeps the hand at 21 or under.
#pragma once

#include "rules/hand.h"

namespace twentyone {

inline constexpr int twentyOne = 21;
inline constexpr int softBonus = 10;  // one ace counted 11 instead of 1

// The soft total as a hand keeps it: the hard total with one ace counted 11
// once the hand holds an ace, over 21 or not.
constexpr float softTotalOf(float hardTotal, int aceCount) {
    return aceCount > 0 ? hardTotal + softBonus : hardTotal;
}

// Whether the hand's soft total counts: it holds an ace and the soft total
// is not over 21.
constexpr bool softTotalCounts(const Hand& hand) { return hand.aceCount > 0 && hand.softTotal <= twentyOne; }

// The total the player counts: the soft total while it counts, else the hard
// total.
constexpr float countedTotal(const Hand& hand) {
    return softTotalCounts(hand) ? hand.softTotal : hand.hardTotal;
}

}  // namespace twentyone
