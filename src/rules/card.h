// A card as it is drawn: its name, points and suit.
#pragma once

#include <array>

#include "console/text.h"

namespace twentyone {

inline constexpr int acePoints = 1;  // an ace's points; a hand may count one ace 11

// The dealer's face-up cards in the charts' order; 1 is the ace.
inline constexpr std::array<int, 10> faceUpCards = {2, 3, 4, 5, 6, 7, 8, 9, 10, acePoints};

struct Card {
    Text cardName;         // "2" ... "10", "Jack", "Queen", "King", "Ace"
    float cardPoints = 0;  // 2 ... 10, faces 10, ace 1
    float cardAce = 0;     // 1 for an ace
    Text suitGlyph;        // one character: code 3, 4, 5 or 6
    float suitColour = 0;  // 4 for hearts and diamonds, 0 for clubs and spades
};

}  // namespace twentyone
