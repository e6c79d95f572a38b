#include "screens/table_screen.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/number_text.h"
#include "console/product.h"
#include "rules/hand_totals.h"
#include "screens/scoreboard.h"

namespace twentyone {

namespace {

constexpr int frameColumn = 7;
constexpr int totalsWidth = 55;  // columns 11 to 65

// The name on the header bar, over its 20 columns from column 29.
constexpr auto headerName = joinTexts(" ", productName, "  ");
static_assert(headerName.view().size() == 20, "the name fills the header bar exactly");

constexpr std::string_view dealerWord = "DEALER";
constexpr std::string_view playerWord = "PLAYER";
constexpr int dealerWordRow = frameTopRow + 1;
constexpr int playerWordRow = frameMiddleRow + 1;

// A 68-character frame line: its first three characters, 64 of the fill,
// its last.
Text frameLine(std::string_view start, std::string_view fill, std::string_view end) {
    Text line(start);
    for (int i = 0; i < 64; ++i) line += fill;
    line += end;
    return line;
}

Text sideLine(char letter) {
    Text line = frameLine("║ │"_cp, " ", "║"_cp);
    line[1] = letter;
    return line;
}

void drawWord(Console& console, int firstRow, std::string_view word, bool asFrame) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        if (asFrame) {
            printAt(console, row, frameColumn, sideLine(word[i]));
        } else {
            printAt(console, row, frameColumn + 1, word.substr(i, 1));
        }
    }
}

void drawMessageBox(Console& console) {
    const Text fill(66, ' ');
    Text edge;
    for (int i = 0; i < 66; ++i) edge += "═"_cp;
    console.setColour(colour::cyan, colour::red);
    printAt(console, messageTopRow, frameColumn, Text("╔"_cp) + edge + Text("╗"_cp));
    for (int row = messageFirstRow; row <= messageLastRow; ++row)
        printAt(console, row, frameColumn, Text("║"_cp) + fill + Text("║"_cp));
    console.locate(messageBottomRow, frameColumn);
    console.printText(Text("╚"_cp) + edge + Text("╝"_cp));
}

// One totals line: the hard total, and the soft one beside it while it
// counts.
void showTotalsLine(Console& console, int row, std::string_view label, const Hand& hand) {
    console.locate(row, totalsColumn);
    console.printLine(Text(totalsWidth, ' '));
    console.locate(row, totalsColumn);
    console.printText(label);
    printNumber(console, hand.hardTotal);
    if (softTotalCounts(hand)) {
        console.printText(" and a Soft");
        // Of the hard total: the dealer's single card keeps its soft total
        // equal to the hard one.
        printNumber(console, softTotalOf(hand.hardTotal, hand.aceCount));
        console.printLine("");
    }
}

}  // namespace

void drawHeaderBar(Console& console) {
    console.setColour(colour::lightRed, colour::blue);
    console.locate(2, 30);
    console.printLine(Text(19, ' ') + Text("▄"_cp));
    Text shadow;
    for (int i = 0; i < 20; ++i) shadow += "▀"_cp;
    console.locate(3, 30);
    console.printLine(shadow);
    console.setColour(colour::green, colour::black);
    console.locate(2, 29);
    console.printLine(headerName);
}

void drawTable(Console& console) {
    console.setColour(colour::green, colour::blue);
    printAt(console, frameTopRow, frameColumn, frameLine("╔═╤"_cp, "═"_cp, "╗"_cp));
    drawWord(console, dealerWordRow, dealerWord, true);
    printAt(console, frameMiddleRow, frameColumn, frameLine("╠═╪"_cp, "═"_cp, "╣"_cp));
    drawWord(console, playerWordRow, playerWord, true);
    printAt(console, frameBottomRow, frameColumn, frameLine("╚═╧"_cp, "═"_cp, "╝"_cp));
    console.setColour(colour::white, colour::blue);
    drawWord(console, dealerWordRow, dealerWord, false);
    drawWord(console, playerWordRow, playerWord, false);
    drawMessageBox(console);
}

void showTotals(Console& console, const Hand& dealer, const Hand& player) {
    console.setColour(colour::yellow, colour::blue);
    showTotalsLine(console, dealerTotalsRow, "Dealer is showing ", dealer);
    showTotalsLine(console, playerTotalsRow, "Player is showing a Hard", player);
}

void drawTableScreen(Console& console, const Score& score, const Hand& dealer, const Hand& player) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    showScoreboard(console, score);
    drawHeaderBar(console);
    drawTable(console);
    showTotals(console, dealer, player);
}

}  // namespace twentyone
