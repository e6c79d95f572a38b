// The two answer boxes at the left of the message box, rows 20 to 22: Hit
// and Stand while the player decides, Play and Quit after the settlement.
// Each box holds its word, whose first letter is the key that answers.
#pragma once

#include <string_view>

#include "console/console.h"

namespace twentyone {

struct AnswerBox {
    std::string_view word;  // its first letter is the key
    int wordOffset;         // from the box's left frame to the word
    int letterColour;       // the key letter's foreground; the rest of the word is dark gray
};

// Both boxes in blue on cyan, then each key letter and the rest of its word.
// Leaves the dark gray of the right box's word in force.
void drawAnswerBoxes(Console& console, const AnswerBox& left, const AnswerBox& right);

}  // namespace twentyone
