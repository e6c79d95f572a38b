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

namespace twentyone {

namespace {

constexpr int firstLineRow = 20;
constexpr int secondLineRow = 21;
constexpr int questionRow = 22;
constexpr int textColumn = 9;
constexpr int markColumn = 71;  // one blank after the question mark
constexpr int clearColumn = 8;
constexpr int clearWidth = 65;  // columns 8 to 72
constexpr int dividerColumn = 39;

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

constexpr float ace = 1;

// The player holds an ace that still counts 11.
bool softBelow21(const GameState& game) {
    return game.hand.player.softTotal < 21 && game.hand.player.softTotal != game.hand.player.hardTotal;
}

// The player hit where Stand was correct.
int standWarningNumber(const GameState& game) {
    const float total = game.hand.playerTotal;
    if (total < 17) return 1;
    if (total < 21 && softBelow21(game)) return 2;
    if (total < 21) return 3;
    if (total == 21) return 4;
    return 0;
}

// The player stood where Hit was correct.
int hitWarningNumber(const GameState& game) {
    const float total = game.hand.playerTotal;
    if (total == 18 && softBelow21(game)) return 5;
    if (total < 18 && softBelow21(game)) return 6;
    if (total < 17) return 7;
    return 0;
}

void showWarning(GameState& game, Console& console, const Warning& warning) {
    console.locate(firstLineRow, textColumn);
    switch (warning.firstLineEnd) {
        case LineEnd::none:
            console.printLine(warning.firstLine);
            break;
        case LineEnd::dealerCard:
            console.printText(warning.firstLine);
            printNumber(console, game.hand.dealer.hardTotal);
            console.printLine(" ");
            break;
        case LineEnd::dealerPhrase:
            game.hand.dealerPhrase = dealerPhraseFor(game.hand.dealer.hardTotal);
            console.printText(warning.firstLine);
            console.printLine(game.hand.dealerPhrase);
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

// Y or Enter takes the correct choice, N keeps the player's; any other key
// is refused by its tone alone.
void takeAnswer(GameState& game, Console& console) {
    KeyPress answer;
    do {
        answer = waitKey(console, "YN\r");
    } while (!answer.allowed);
    if (answer.key != "N") game.hand.choice = game.hand.savedCorrectChoice;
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
        console.locate(row, dividerColumn);
        console.printLine("│"_cp);
    }
}

}  // namespace

int badMoveWarningNumber(const GameState& game) {
    if (game.hand.correctChoice == Choice::stand) return standWarningNumber(game);
    if (game.hand.correctChoice == Choice::hit) return hitWarningNumber(game);
    return 0;
}

Text dealerPhraseFor(float dealerCard) {
    if (dealerCard == ace) return "a soft Ace.   ";
    Text phrase = "a total of";
    phrase += numberText(dealerCard);
    phrase += ". ";
    return phrase;
}

void warnBadMove(GameState& game, Console& console) {
    game.hand.savedCorrectChoice = game.hand.correctChoice;
    if (game.run.warningOff) return;
    console.beep();
    console.setColour(colour::yellow, colour::red);
    const int number = badMoveWarningNumber(game);
    if (number > 0) showWarning(game, console, warnings[static_cast<std::size_t>(number - 1)]);
    if (game.hand.correctChoice == Choice::stand) askToChange(console, hitToStand);
    if (game.hand.correctChoice == Choice::hit) askToChange(console, standToHit);
    takeAnswer(game, console);
    clearMessageBox(console);
}

}  // namespace twentyone
