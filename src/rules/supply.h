// The endless supply that every card comes from: thirteen ranks, each as
// likely as the others, of which four (the ten and the three faces) count
// ten points. The odds and the drill's opening hands weigh cards by it.
#pragma once

#include <array>

#include "rules/card.h"

namespace twentyone {

inline constexpr int tenPoints = 10;

// The points a card brings, the ace as 1.
inline constexpr std::array<int, 10> supplyPoints = {acePoints, 2, 3, 4, 5, 6, 7, 8, 9, tenPoints};

// The supply's chance of a card of these points: 4/13 for ten, 1/13 for
// the ace and every other.
constexpr double chanceOfPoints(int points) {
    constexpr int ranks = 13;
    constexpr int tenPointRanks = 4;
    return (points == tenPoints ? tenPointRanks : 1) / static_cast<double>(ranks);
}

}  // namespace twentyone
