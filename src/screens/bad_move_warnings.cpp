// The seven warnings are data: two lines each, 64 characters wide from
// column 9, so that they hide the Hit and Stand boxes and the legend. Two of
// them end their first line with the dealer's card: the fifth with its
// value, the seventh with the dealer's phrase.
#include "screens/bad_move_warnings.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "console/number_text.h"
#include "rules/bad_move.h"
#include "screens/choice_area.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr int firstLineRow = messageFirstRow;
constexpr int secondLineRow = messageMiddleRow;
constexpr int questionRow = messageLastRow;
constexpr int textColumn = 9;
constexpr int markColumn = 71;  // one blank after the question mark
constexpr int clearColumn = 8;
constexpr int clearWidth = 65;  // columns 8 to 72

enum class LineEnd { none, dealerCard, dealerPhrase };

struct Warning {
    std::string_view firstLine;
    std::string_view secondLine;
    LineEnd firstLineEnd = LineEnd::none;
};

// Warning n is warnings[n - 1].
constexpr std::array<Warning, 7> warnings = {{
    {"WARNING!!  You may want to STAND and give the dealer a chance to",
     "BUST.  Statistically speaking, this would be a better move.     "},
    {"WARNING!!  Even though you have a soft hand.  The odds are that ",
     "you cannot increase your current score without busting.         "},
    {"WARNING!!  You may want to STAND. There is a high probablility  ",
     "that you will BUST if you take a HIT.                           "},
    {"WARNING!!  You may want to STAND.  There is a 100% probability  ",
     "that you cannot increase your score without busting.            "},
    {"WARNING!!  18 is a decent total but with the Dealer showing",
     "you may want to risk a HIT for a higher soft or hard total.     ", LineEnd::dealerCard},
    {"WARNING!!  You may want to take a HIT. You have a chance to get ",
     "closer to 21 without the risk of busting.                       "},
    {"WARNING!!  The dealer is in a good position with ",
     "He probably will not BUST. You should risk a HIT.               ", LineEnd::dealerPhrase},
}};

constexpr std::string_view hitToStand = "Would you like to change your choice from HIT to STAND (Y/n)?   ";
constexpr std::string_view standToHit = "Would you like to change your choice from STAND to HIT (Y/n)?   ";

void showWarning(Console& console, const Warning& warning, float dealerCard) {
    console.locate(firstLineRow, textColumn);
    switch (warning.firstLineEnd) {
        case LineEnd::none:
            console.printLine(warning.firstLine);
            break;
        case LineEnd::dealerCard:
            console.printText(warning.firstLine);
            printNumber(console, dealerCard);
            console.printLine(" ");
            break;
        case LineEnd::dealerPhrase:
            console.printText(warning.firstLine);
            console.printLine(dealerPhraseFor(dealerCard));
            break;
    }
    console.locate(secondLineRow, textColumn);
    console.printLine(warning.secondLine);
}

void askToChange(Console& console, std::string_view question) {
    console.locate(questionRow, textColumn);
    console.printLine(question);
    console.setForeground(colour::blinking(colour::yellow));
    console.locate(questionRow, markColumn);
    console.printText("▓"_cp);
}

// Y or Enter takes the offer, N refuses it; any other key is refused by its
// tone alone.
bool changeTaken(Console& console) {
    KeyPress answer;
    do {
        answer = waitKey(console, "YN\r");
    } while (!answer.allowed);
    return answer.key != "N";
}

// Leaves the message box empty but for the divider of the choice area.
void clearMessageBox(Console& console) {
    const Text blanks(clearWidth, ' ');
    for (int row = firstLineRow; row <= questionRow; ++row) {
        console.locate(row, clearColumn);
        console.printLine(blanks);
    }
    console.setColour(colour::cyan, colour::red);
    for (int row = firstLineRow; row <= questionRow; ++row) {
        console.locate(row, choiceDividerColumn);
        console.printLine("│"_cp);
    }
}

}  // namespace

WarningResult warnBadMove(Console& console, bool warningOn, const Hand& player, float dealerCard,
                          Choice correctChoice) {
    if (!warningOn) return WarningResult::notShown;
    console.beep();
    console.setColour(colour::yellow, colour::red);
    const int number = badMoveWarningNumber(player, correctChoice);
    if (number > 0) showWarning(console, warnings[static_cast<std::size_t>(number - 1)], dealerCard);
    askToChange(console, correctChoice == Choice::stand ? hitToStand : standToHit);
    const bool changed = changeTaken(console);
    clearMessageBox(console);
    return changed ? WarningResult::choiceChanged : WarningResult::choiceKept;
}

}  // namespace twentyone
