// The verdict: a few lines on the bankroll against the $100 the session
// began with, left on the screen as the program ends. The tests are
// independent, so a bankroll below zero gets the small-loss lines and the
// debt paragraph after them.
#include "screens/verdict.h"

#include <string_view>

#include "console/colours.h"
#include "rules/score.h"

namespace twentyone {

namespace {

void printLines(Console& console, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) console.printLine(line);
}

}  // namespace

void endSession(Console& console, float bankroll) {
    console.setColour(colour::white, colour::blue);
    console.clearScreen();
    printLines(console, {"", ""});
    if (bankroll > startingBankroll) {
        printLines(console, {" Congratulations!! You came out ahead.  The casino manager will be",
                             " watching you very closely from now on."});
    }
    if (bankroll < startingBankroll) {
        printLines(console, {" OK, so you lost a little money. You are now on the casino's preferred",
                             " customer list.  Feel free to come back and play again."});
    }
    if (bankroll < 0) {
        printLines(console, {"", " ... And by the way, You lost your bankroll.  The casino has loaned you",
                             " the difference.  Please pay your markers by midnight tonight",
                             " and your casino credit line will remain in AAA status.  Failure to meet",
                             " this deadline will result in a personal visit from our friendly debt",
                             " collector, Brunzo (Finger Breaking) Mazzock."});
    }
    if (bankroll == startingBankroll) printLines(console, {"You broke even. You're no fun."});
    console.setColour(colour::lightGray, colour::blue);
    printLines(console, {"", ""});
    console.exitProgram();
}

}  // namespace twentyone
