// The choice area in the message box: the Hit and Stand boxes at the left,
// the legend of the function keys from column 39. Each pass draws the whole
// area again and takes one key; only a choice of Hit or Stand ends the call.
#include "session/choice_entry.h"

#include <array>
#include <string_view>

#include "console/ascii_case.h"
#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "screens/bad_move_warnings.h"
#include "screens/strategy_charts.h"

namespace twentyone {

namespace {

constexpr int firstAreaRow = 20;
constexpr int letterRow = 21;
constexpr int legendColumn = 39;

// The columns of the boxes and their key letters, from the base column.
constexpr float baseColumn = 10;
constexpr int hitBoxOffset = 1;
constexpr int standBoxOffset = 16;
constexpr int hitLetterOffset = 4;
constexpr int standLetterOffset = 18;

constexpr std::array legendLines = {
    "│  F1= View Chart for Hard Totals"_cp,
    "│  F2= View Chart for Soft Totals"_cp,
    "│  F3= Show Player Correct Choice"_cp,
};
constexpr std::array hitBox = {"╔═══════╗"_cp, "║  Hit  ║"_cp, "╚═══════╝"_cp};
constexpr std::array standBox = {"╔═══════╗"_cp, "║ Stand ║"_cp, "╚═══════╝"_cp};

constexpr std::string_view enter = "\r";
constexpr std::string_view choiceKeys = "HS123";
constexpr std::string_view hardChartKey = "1";
constexpr std::string_view softChartKey = "2";
constexpr std::string_view revealKey = "3";
constexpr std::string_view hitKey = "H";
constexpr std::string_view standKey = "S";

int column(const GameState& game, int offset) { return static_cast<int>(game.drawColumn) + offset; }

template <typename Lines>
void printBlock(Console& console, int column, const Lines& lines) {
    int row = firstAreaRow;
    for (const auto& line : lines) {
        console.locate(row++, column);
        console.printLine(line);
    }
}

void drawKeyLetter(Console& console, int letterColumn, std::string_view letter, std::string_view rest) {
    console.setColour(colour::white, colour::cyan);
    console.locate(letterRow, letterColumn);
    console.printText(letter);
    console.setForeground(colour::darkGray);
    console.printLine(rest);
}

void drawChoiceArea(GameState& game, Console& console) {
    console.setColour(colour::cyan, colour::red);
    printBlock(console, legendColumn, legendLines);
    game.drawColumn = baseColumn;
    console.setColour(colour::blue, colour::cyan);
    printBlock(console, column(game, hitBoxOffset), hitBox);
    printBlock(console, column(game, standBoxOffset), standBox);
    drawKeyLetter(console, column(game, hitLetterOffset), hitKey, "it");
    drawKeyLetter(console, column(game, standLetterOffset), standKey, "tand");
}

// The letter in a choice's box, which is also its key.
std::string_view letterOf(Choice choice) { return choice == Choice::hit ? hitKey : standKey; }

// The key letter of the correct choice, written again blinking.
void highlightCorrectChoice(const GameState& game, Console& console) {
    const int offset = game.hand.correctChoice == Choice::hit ? hitLetterOffset : standLetterOffset;
    console.locate(letterRow, column(game, offset));
    console.printLine(letterOf(game.hand.correctChoice));
}

void showHighlights(const GameState& game, Console& console) {
    console.setColour(colour::blinking(colour::white), colour::cyan);
    if (game.run.helpOn) highlightCorrectChoice(game, console);
    if (game.hand.showCorrectOnce) highlightCorrectChoice(game, console);
}

// One pass: draws the area, takes a key and acts on it. True when the
// choice is made.
bool choicePass(GameState& game, Console& console) {
    drawChoiceArea(game, console);
    game.hand.playerTotal =
        game.hand.player.softTotal > 21 ? game.hand.player.hardTotal : game.hand.player.softTotal;
    showHighlights(game, console);

    // Enter takes the correct choice only while its letter blinks.
    Text allowedKeys(choiceKeys);
    if (game.run.helpOn || game.hand.showCorrectOnce) allowedKeys += enter;
    game.hand.showCorrectOnce = false;

    Text key(letterOf(game.hand.correctChoice));
    if (game.run.mode != Mode::automatic) {
        const KeyPress press = waitKey(console, allowedKeys);
        if (!press.allowed) return false;
        key = press.key;
    }

    if (key == enter) key = letterOf(game.hand.correctChoice);
    key = upperCased(key.substr(0, 1));
    if (key == hardChartKey) {
        showHardChart(game, console);
        return false;
    }
    if (key == softChartKey) {
        showSoftChart(game, console);
        return false;
    }
    console.setColour(colour::blinking(colour::white), colour::cyan);
    if (key == revealKey) {
        game.hand.showCorrectOnce = true;
        return false;
    }
    game.hand.choice = key == hitKey ? Choice::hit : Choice::stand;
    if (game.hand.choice != game.hand.correctChoice) warnBadMove(game, console);
    return true;
}

}  // namespace

void enterChoice(GameState& game, Console& console) {
    while (!choicePass(game, console)) {
    }
}

}  // namespace twentyone
