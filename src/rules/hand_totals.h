// The two numbers every count of a hand rests on: an ace counts 1, or 11
// while that keeps the hand at 21 or under.
#pragma once

namespace twentyone {

inline constexpr int twentyOne = 21;
inline constexpr int softBonus = 10;  // one ace counted 11 instead of 1

// The soft total as a hand keeps it: the hard total with one ace counted 11
// once the hand holds an ace, over 21 or not.
constexpr float softTotalOf(float hardTotal, float aceCount) {
    return aceCount > 0 ? hardTotal + softBonus : hardTotal;
}

}  // namespace twentyone
