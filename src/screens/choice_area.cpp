#include "screens/choice_area.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/cp437.h"

namespace twentyone {

namespace {

constexpr int firstAreaRow = 20;
constexpr int letterRow = 21;
constexpr int legendColumn = 39;

// The columns of the boxes and their key letters.
constexpr int baseColumn = 10;
constexpr int hitBoxColumn = baseColumn + 1;
constexpr int standBoxColumn = baseColumn + 16;
constexpr int hitLetterColumn = baseColumn + 4;
constexpr int standLetterColumn = baseColumn + 18;

constexpr std::array legendLines = {
    "│  F1= View Chart for Hard Totals"_cp,
    "│  F2= View Chart for Soft Totals"_cp,
    "│  F3= Show Player Correct Choice"_cp,
};
constexpr std::array hitBox = {"╔═══════╗"_cp, "║  Hit  ║"_cp, "╚═══════╝"_cp};
constexpr std::array standBox = {"╔═══════╗"_cp, "║ Stand ║"_cp, "╚═══════╝"_cp};

// A choice's key letter, its place in its box and the rest of its word.
struct KeyLetter {
    int column;
    std::string_view letter;
    std::string_view rest;
};

constexpr KeyLetter hitLetter{hitLetterColumn, "H", "it"};
constexpr KeyLetter standLetter{standLetterColumn, "S", "tand"};

const KeyLetter& letterOf(Choice choice) { return choice == Choice::hit ? hitLetter : standLetter; }

template <typename Lines>
void printBlock(Console& console, int column, const Lines& lines) {
    int row = firstAreaRow;
    for (const auto& line : lines) {
        console.locate(row++, column);
        console.printLine(line);
    }
}

void drawKeyLetter(Console& console, const KeyLetter& key) {
    console.setColour(colour::white, colour::cyan);
    console.locate(letterRow, key.column);
    console.printText(key.letter);
    console.setForeground(colour::darkGray);
    console.printLine(key.rest);
}

}  // namespace

void drawChoiceArea(Console& console, Choice correctChoice, bool correctBlinks) {
    console.setColour(colour::cyan, colour::red);
    printBlock(console, legendColumn, legendLines);
    console.setColour(colour::blue, colour::cyan);
    printBlock(console, hitBoxColumn, hitBox);
    printBlock(console, standBoxColumn, standBox);
    drawKeyLetter(console, hitLetter);
    drawKeyLetter(console, standLetter);

    console.setColour(colour::blinking(colour::white), colour::cyan);
    if (!correctBlinks) return;
    const KeyLetter& correct = letterOf(correctChoice);
    console.locate(letterRow, correct.column);
    console.printLine(correct.letter);
}

}  // namespace twentyone
