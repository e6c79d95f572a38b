#include "screens/choice_area.h"

#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "screens/answer_boxes.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr int legendColumn = choiceDividerColumn;  // each legend line starts with the divider

constexpr std::array legendLines = {
    "│  F1= View Chart for Hard Totals"_cp,
    "│  F2= View Chart for Soft Totals"_cp,
    "│  F3= Show Player Correct Choice"_cp,
};

// The correct choice's key letter blinks when it is to be shown.
int letterColour(Choice box, Choice correctChoice, bool correctBlinks) {
    return correctBlinks && box == correctChoice ? colour::blinking(colour::white) : colour::white;
}

template <typename Lines>
void printBlock(Console& console, int column, const Lines& lines) {
    int row = messageFirstRow;
    for (const auto& line : lines) {
        console.locate(row++, column);
        console.printLine(line);
    }
}

}  // namespace

void drawChoiceArea(Console& console, Choice correctChoice, bool correctBlinks) {
    console.setColour(colour::cyan, colour::red);
    printBlock(console, legendColumn, legendLines);
    drawAnswerBoxes(console, {"Hit", 3, letterColour(Choice::hit, correctChoice, correctBlinks)},
                    {"Stand", 2, letterColour(Choice::stand, correctChoice, correctBlinks)});
    console.setColour(colour::blinking(colour::white), colour::cyan);
}

}  // namespace twentyone
