#include "screens/settlement_boxes.h"

#include "console/colours.h"
#include "console/cp437.h"
#include "console/number_text.h"
#include "screens/answer_boxes.h"
#include "screens/choice_area.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr int hintsColumn = choiceDividerColumn + 1;
constexpr int hintsWidth = 33;

// The words of one side's result lines. Each line carries enough trailing
// blanks to cover the totals line it is written over.
struct ResultWords {
    int row;
    const char* stands;
    int standsBlanks;
    const char* busted;
    const char* natural;
};

constexpr ResultWords dealerWords{dealerTotalsRow, "Dealer Stands with", 23, "*****  DEALER  BUSTED with",
                                  "*** Dealer Has a Natural BlackJack ***"};
constexpr ResultWords playerWords{playerTotalsRow, "Player Stands with", 22, "*****  Player  BUSTED with",
                                  "*** Player Has a Natural BlackJack ***"};
constexpr const char* dealerDoesNotHave21Line = "Dealer Does Not Have 21              ";

// The stands or busted line first: a natural's line is shorter and leaves
// its last blanks.
void showResultLine(Console& console, const ResultWords& words, const SideResult& result) {
    console.locate(words.row, totalsColumn);
    if (!result.busted()) {
        console.printText(words.stands);
        printNumber(console, result.finalTotal);
        console.printLine(Text(words.standsBlanks, ' '));
    } else {
        console.printText(words.busted);
        printNumber(console, result.bustTotal);
        console.printLine(" *****          ");
    }
    if (result.line == ResultLine::natural) printAt(console, words.row, totalsColumn, words.natural);
    if (result.line == ResultLine::dealerDoesNotHave21) {
        printAt(console, words.row, totalsColumn, dealerDoesNotHave21Line);
    }
}

}  // namespace

void showResultLines(Console& console, const SettlementOutcome& outcome) {
    console.setColour(colour::yellow, colour::blue);
    showResultLine(console, dealerWords, outcome.dealer);
    showResultLine(console, playerWords, outcome.player);
}

void clearHints(Console& console) {
    console.setColour(colour::white, colour::red);
    for (int row = messageFirstRow; row <= messageLastRow; ++row)
        printAt(console, row, hintsColumn, Text(hintsWidth, ' '));
}

void showOutcomeLine(Console& console, Winner winner) {
    console.setColour(colour::white, colour::red);
    switch (winner) {
        case Winner::player:
            printAt(console, messageMiddleRow, 49, "Player  WINS !!!");
            break;
        case Winner::dealer:
            printAt(console, messageMiddleRow, 50, "Player  Loses.");
            break;
        case Winner::tie:
            printAt(console, messageMiddleRow, 46, "Player and Dealer Tie.");
            break;
    }
}

// Enter answers Play, so its P blinks.
void drawPlayAndQuitBoxes(Console& console) {
    drawAnswerBoxes(console, {"Play", 2, colour::blinking(colour::white)}, {"Quit", 2, colour::white});
}

}  // namespace twentyone
