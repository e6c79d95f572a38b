// The cards that a seed of the generator deals, as the game's own draw gives
// them: what a test expects on the screen of a program started at a known
// moment of the day.
#pragma once

#include <vector>

#include "console/random.h"
#include "rules/card_draw.h"

namespace twentyone::e2e {

inline std::vector<Card> cardsOfSeed(double seed, int count) {
    RandomState random;
    seedRandom(random, seed);
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) cards.push_back(drawCard(random));
    return cards;
}

}  // namespace twentyone::e2e
