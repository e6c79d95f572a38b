#include "screens/casino_choice_boxes.h"

#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

using casino::Play;

struct PlayBox {
    Play play;
    std::string_view word;
    std::size_t keyAt;  // the key letter's place in the word
    int column;
};

constexpr int boxInside = 9;
constexpr std::array<PlayBox, 5> boxes = {{
    {Play::hit, "Hit", 0, 10},
    {Play::stand, "Stand", 0, 23},
    {Play::doubleDown, "Double", 0, 36},
    {Play::split, "Split", 1, 49},
    {Play::surrender, "Surrender", 2, 62},
}};

void drawBox(Console& console, const PlayBox& box, int letterColour) {
    Text edge;
    for (int i = 0; i < boxInside; ++i) edge += "═"_cp;
    const auto before = static_cast<std::size_t>(boxInside - static_cast<int>(box.word.size())) / 2;
    console.setColour(colour::blue, colour::cyan);
    printAt(console, messageFirstRow, box.column, Text("╔"_cp) + edge + Text("╗"_cp));
    printAt(console, messageMiddleRow, box.column,
            Text("║"_cp) + Text(before, ' ') + Text(box.word) +
                Text(static_cast<std::size_t>(boxInside) - before - box.word.size(), ' ') + Text("║"_cp));
    printAt(console, messageLastRow, box.column, Text("╚"_cp) + edge + Text("╝"_cp));
    const int wordColumn = box.column + 1 + static_cast<int>(before);
    console.setForeground(colour::darkGray);
    printAt(console, messageMiddleRow, wordColumn, box.word);
    console.setForeground(letterColour);
    printAt(console, messageMiddleRow, wordColumn + static_cast<int>(box.keyAt),
            box.word.substr(box.keyAt, 1));
}

}  // namespace

char playKey(Play play) {
    for (const PlayBox& box : boxes)
        if (box.play == play)
            return box.word[box.keyAt] >= 'a' ? static_cast<char>(box.word[box.keyAt] - 32)
                                              : box.word[box.keyAt];
    return 'S';
}

void clearMessageInside(Console& console) {
    console.setColour(colour::white, colour::red);
    for (int row = messageFirstRow; row <= messageLastRow; ++row) printAt(console, row, 8, Text(66, ' '));
}

void drawCasinoChoiceBoxes(Console& console, const casino::PlaySet& allowed, Play correct,
                           bool correctBlinks) {
    clearMessageInside(console);
    for (const PlayBox& box : boxes) {
        if (!casino::has(allowed, box.play)) continue;
        const bool blinks = correctBlinks && box.play == correct;
        drawBox(console, box, blinks ? colour::blinking(colour::white) : colour::white);
    }
}

}  // namespace twentyone
