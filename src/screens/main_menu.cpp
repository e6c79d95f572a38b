// The main menu: a red frame with five choices on the left and the rules of
// play on the right. The frame is drawn whole first, then the parts that
// stand out are written over it: the cyan boxes, the prompts with their key
// letters, and the rules panel on green. The two switch states are written
// again before every key.
#include "screens/main_menu.h"

#include <array>

#include "console/colours.h"
#include "console/cp437.h"

namespace twentyone {

namespace {

constexpr int frameTopRow = 2;
constexpr int frameColumn = 2;

// Rows 2 to 24, each 77 columns from column 2: the choices in columns 3-51,
// the divider at column 52, the rules in columns 53-77. The boxes, the
// prompts and the switch states are left blank: they are written over the
// frame every time it is drawn.
constexpr std::array frameRows = {
    "╔═════════════════════════════════════════════════╦═════════════════════════╗"_cp,
    "║                                                 ║      Rules of Play      ║"_cp,
    "║                  Start a session of BlackJack   ║                         ║"_cp,
    "║                  with a Bankroll of $100.       ║ It's you against the    ║"_cp,
    "╟─────────────────────────────────────────────────╢ Dealer in a game of 21. ║"_cp,
    "║                                                 ║                         ║"_cp,
    "║                  This feature, when turned ON,  ║ You may hit or stand.   ║"_cp,
    "║                  will warn you if you have      ║                         ║"_cp,
    "║                  made a bad choice.             ║ You may not split or    ║"_cp,
    "╟─────────────────────────────────────────────────╢ double down. Cards come ║"_cp,
    "║                                                 ║ from an endless supply. ║"_cp,
    "║                  This feature, when turned ON,  ║                         ║"_cp,
    "║                  will tell you the best choice  ║ Dealer must take a hit  ║"_cp,
    "║                  to make.                       ║ on 16 or less and stand ║"_cp,
    "╟─────────────────────────────────────────────────╢ on 17 or above.         ║"_cp,
    "║                                                 ║                         ║"_cp,
    "║                  How to order the registered    ║ The bet is one dollar   ║"_cp,
    "║                  version of this software.      ║ for every hand of play. ║"_cp,
    "╟─────────────────────────────────────────────────╢                         ║"_cp,
    "║                                                 ║ A Natural (BlackJack)   ║"_cp,
    "║                  Exit Program                   ║ pays you one and a half ║"_cp,
    "║                  and Return to DOS.             ║ times your original bet.║"_cp,
    "╚═════════════════════════════════════════════════╩═════════════════════════╝"_cp,
};
constexpr int frameBottomRow = frameTopRow + static_cast<int>(frameRows.size()) - 1;

// The rules panel repeats the frame's right section, so its text lives in
// one place.
constexpr int panelColumn = 53;
constexpr std::size_t panelWidth = rulesPanelWidth;
constexpr int panelTopRow = 3;
constexpr int panelBottomRow = 23;

constexpr auto boxTop = "╔═════════╗"_cp;
constexpr auto boxBottom = "╚═════════╝"_cp;

struct Choice {
    int row;  // the top row of its box and the row of its prompt
    decltype(boxTop) boxWord;
    const char* prompt;
    const char* keyLetter;
    int boxLetterColumn;  // the first letter of the box's word
};

constexpr int boxColumn = 5;
constexpr int promptColumn = 21;
constexpr int keyLetterColumn = 27;

constexpr std::array choices = {
    Choice{3, "║  Play   ║"_cp, "Press P to Play.", "P", 8},
    Choice{7, "║ Warning ║"_cp, "Press W to Change.", "W", 7},
    Choice{12, "║  Help   ║"_cp, "Press H to Change.", "H", 8},
    Choice{17, "║ More... ║"_cp, "Press M for More Information.", "M", 7},
    Choice{21, "║  Quit   ║"_cp, "Press Q to Quit.", "Q", 8},
};

constexpr int warningStateRow = 10;
constexpr int helpStateRow = 15;
constexpr int stateColumn = 5;

// The frame's bottom row ends at column 78 without a line end, so nothing
// scrolls.
void drawFrame(Console& console) {
    console.setColour(colour::cyan, colour::red);
    for (int row = frameTopRow; row < frameBottomRow; ++row) {
        printAt(console, row, frameColumn, frameRows[static_cast<std::size_t>(row - frameTopRow)]);
    }
    console.locate(frameBottomRow, frameColumn);
    console.printText(frameRows.back());
}

void drawChoices(Console& console) {
    console.setColour(colour::blue, colour::cyan);
    for (const Choice& choice : choices) {
        printAt(console, choice.row, boxColumn, boxTop);
        printAt(console, choice.row + 1, boxColumn, choice.boxWord);
        printAt(console, choice.row + 2, boxColumn, boxBottom);
    }
    console.setColour(colour::lightGray, colour::red);
    for (const Choice& choice : choices) printAt(console, choice.row, promptColumn, choice.prompt);
    console.setColour(colour::white, colour::red);
    for (const Choice& choice : choices) printAt(console, choice.row, keyLetterColumn, choice.keyLetter);
    // Play, the choice that Enter takes too, is the only one whose letter
    // blinks.
    console.setColour(colour::blinking(colour::white), colour::cyan);
    printAt(console, choices.front().row + 1, choices.front().boxLetterColumn, choices.front().keyLetter);
    console.setColour(colour::white, colour::cyan);
    for (std::size_t i = 1; i < choices.size(); ++i) {
        printAt(console, choices[i].row + 1, choices[i].boxLetterColumn, choices[i].keyLetter);
    }
}

std::string_view panelText(int row) {
    const std::string_view frameRow = frameRows[static_cast<std::size_t>(row - frameTopRow)];
    return frameRow.substr(panelColumn - frameColumn, panelWidth);
}

// Background 10 shows as green, since a cell keeps only the low three bits
// of the background.
void drawRulesPanel(Console& console, const RulesPanel& panel) {
    const auto textOf = [&panel](int row) -> const std::string& {
        return panel[static_cast<std::size_t>(row - panelTopRow)];
    };
    console.setColour(colour::black, colour::lightGreen);
    printAt(console, panelTopRow, panelColumn, textOf(panelTopRow));
    console.setColour(colour::blue, colour::lightGreen);
    for (int row = panelTopRow + 1; row < panelBottomRow; ++row)
        printAt(console, row, panelColumn, textOf(row));
    console.locate(panelBottomRow, panelColumn);
    console.printText(textOf(panelBottomRow));
}

void showSwitchState(Console& console, int row, std::string_view label, bool on) {
    console.setColour(colour::lightGray, colour::red);
    console.locate(row, stateColumn);
    console.printText(label);
    console.setForeground(colour::yellow);
    // "ON " with its blank covers the last letter of an "OFF" before it.
    console.printLine(on ? "ON " : "OFF");
}

}  // namespace

RulesPanel seedRulesPanel() {
    RulesPanel panel;
    for (int row = panelTopRow; row <= panelBottomRow; ++row)
        panel[static_cast<std::size_t>(row - panelTopRow)] = std::string(panelText(row));
    return panel;
}

void drawMainMenu(Console& console) { drawMainMenu(console, seedRulesPanel()); }

void drawMainMenu(Console& console, const RulesPanel& panel) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    drawFrame(console);
    drawChoices(console);
    drawRulesPanel(console, panel);
}

void showMenuSwitches(Console& console, bool warningOn, bool helpOn) {
    showSwitchState(console, warningStateRow, "Warning is ", warningOn);
    showSwitchState(console, helpStateRow, "Help is ", helpOn);
}

}  // namespace twentyone
