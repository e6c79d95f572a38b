#include "screens/casino_questions.h"

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "screens/casino_choice_boxes.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr int textColumn = 9;

void printMark(Console& console, int row, int column) {
    console.setForeground(colour::blinking(colour::yellow));
    console.locate(row, column);
    console.printText("▓"_cp);
}

KeyPress allowedAnswer(Console& console) {
    KeyPress answer;
    do {
        answer = waitKey(console, "YN\r");
    } while (!answer.allowed);
    return answer;
}

}  // namespace

bool askInsurance(Console& console, bool correctIsTake, bool helpOn) {
    clearMessageInside(console);
    console.setColour(colour::yellow, colour::red);
    printAt(console, messageFirstRow, textColumn, "The dealer shows an Ace and will look for a BlackJack.");
    const std::string question = "Insurance for $0.50, paid 2 to 1 against it (y/N)?";
    printAt(console, messageMiddleRow, textColumn, question);
    if (helpOn) {
        const int letterColumn = textColumn + static_cast<int>(question.find(correctIsTake ? "y/" : "/N")) +
                                 (correctIsTake ? 0 : 1);
        console.setForeground(colour::blinking(colour::white));
        printAt(console, messageMiddleRow, letterColumn, correctIsTake ? "y" : "N");
    }
    printMark(console, messageMiddleRow, textColumn + static_cast<int>(question.size()) + 1);
    const bool take = allowedAnswer(console).key == "Y";
    clearMessageInside(console);
    return take;
}

bool offerChange(Console& console, const casino::WarningText& warning) {
    console.beep();
    clearMessageInside(console);
    console.setColour(colour::yellow, colour::red);
    printAt(console, messageFirstRow, textColumn, warning.firstLine);
    printAt(console, messageMiddleRow, textColumn, warning.secondLine);
    printAt(console, messageLastRow, textColumn, warning.question);
    printMark(console, messageLastRow, textColumn + static_cast<int>(warning.question.size()) + 1);
    const bool changed = allowedAnswer(console).key != "N";
    clearMessageInside(console);
    return changed;
}

}  // namespace twentyone
