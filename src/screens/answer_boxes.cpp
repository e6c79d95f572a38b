#include "screens/answer_boxes.h"

#include "console/colours.h"
#include "console/cp437.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr int topRow = messageFirstRow;
constexpr int letterRow = messageMiddleRow;
constexpr int bottomRow = messageLastRow;
constexpr int baseColumn = 10;
constexpr int leftBoxColumn = baseColumn + 1;
constexpr int rightBoxColumn = baseColumn + 16;
constexpr int insideWidth = 7;  // between the two frame lines

// The middle line of a box: the word at its offset, blanks up to the frame.
Text wordLine(const AnswerBox& box) {
    Text line("║"_cp);
    line += Text(static_cast<std::size_t>(box.wordOffset - 1), ' ');
    line += box.word;
    line += Text(static_cast<std::size_t>(insideWidth + 1 - box.wordOffset) - box.word.size(), ' ');
    line += "║"_cp;
    return line;
}

void drawBox(Console& console, int column, const AnswerBox& box) {
    printAt(console, topRow, column, "╔═══════╗"_cp);
    printAt(console, letterRow, column, wordLine(box));
    printAt(console, bottomRow, column, "╚═══════╝"_cp);
}

void drawKeyLetter(Console& console, int column, const AnswerBox& box) {
    console.setForeground(box.letterColour);
    console.locate(letterRow, column + box.wordOffset);
    console.printText(box.word.substr(0, 1));
    console.setForeground(colour::darkGray);
    console.printLine(box.word.substr(1));
}

}  // namespace

void drawAnswerBoxes(Console& console, const AnswerBox& left, const AnswerBox& right) {
    console.setColour(colour::blue, colour::cyan);
    drawBox(console, leftBoxColumn, left);
    drawBox(console, rightBoxColumn, right);
    drawKeyLetter(console, leftBoxColumn, left);
    drawKeyLetter(console, rightBoxColumn, right);
}

}  // namespace twentyone
