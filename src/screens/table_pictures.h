// The card pictures on the table, as the table keeps them.
#pragma once

#include <array>

#include "console/text.h"

namespace twentyone {

// A card picture on the table, kept so that the pictures a chart covers can
// be drawn again when it is taken away.
struct CardPicture {
    int row = 0;
    int column = 0;
    bool faceDown = false;  // the hole card
    Text cardName;
    Text suitGlyph;
    float suitColour = 0;
};

// The pictures of the hand on the table, one for each place; a picture
// drawn over another in its place replaces it.
struct TablePictures {
    static constexpr int capacity = 20;  // ten places for each hand
    std::array<CardPicture, capacity> pictures{};
    int count = 0;
};

}  // namespace twentyone
