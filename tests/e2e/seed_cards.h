// The cards that a seed of the generator deals, as the game's own draw gives
// them: what a test expects on the screen of a program started at a known
// moment of the day.
#pragma once

#include <vector>

#include "console/random.h"
#include "game/card_draw.h"
#include "memory_devices.h"

namespace twentyone::e2e {

inline std::vector<Card> cardsOfSeed(double seed, int count) {
    testing::TestConsole t;
    seedRandom(t.console.random, seed);
    GameState game;
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) {
        drawCard(game, t.console);
        cards.push_back(game.card);
    }
    return cards;
}

}  // namespace twentyone::e2e
