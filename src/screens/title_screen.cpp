// The title: small marks scattered over a blue screen, a light red panel of
// "▒" with a "█" shadow that covers the marks in its way, the Ace of
// diamonds and the Jack of spades dealt into it, a tone, and a wait for any
// key, in every mode.
#include "screens/title_screen.h"

#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "console/product.h"
#include "screens/card_pictures.h"
#include "screens/product_texts.h"

namespace twentyone {

namespace {

constexpr int panelInsideWidth = 33;
static_assert(product::makerLine.size() == panelInsideWidth,
              "the maker line fills the panel's inside exactly");
// The name and the version on the row above the maker's.
constexpr auto versionRow = joinTexts("   ", productName, ", Ver ", productVersion, "   ");
static_assert(versionRow.view().size() == panelInsideWidth,
              "the version row fills the panel's inside exactly");

// Every fifth row from row 2 holds a row of marks, and two rows below it a
// second row, set off between the first one's columns.
constexpr std::array markRows = {2, 7, 12, 17, 22};
constexpr std::array upperMarkColumns = {1, 25, 55, 80};
constexpr std::array lowerMarkColumns = {10, 40, 70};
constexpr int lowerMarkRowOffset = 2;

constexpr int panelColumn = 20;
constexpr int panelTopRow = 6;
constexpr int shadowRow = 20;
constexpr int shadowColumn = 22;
constexpr int panelWidth = 39;

constexpr int cardRow = 12;
constexpr int aceColumn = 33;
constexpr int jackColumn = 41;

constexpr Tone readyTone{600, 0.75F};

constexpr int promptRow = 16;
constexpr int promptColumn = 27;

Text repeated(std::string_view glyph, int count) {
    Text text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// A row of the panel's side borders around its 33 inside columns, with the
// shadow on the right.
Text panelSideRow(std::string_view inside) { return Text("▒▒▒"_cp) + Text(inside) + Text("▒▒▒██"_cp); }

void drawMarks(Console& console) {
    console.setColour(colour::lightMagenta, colour::black);
    for (const int row : markRows) {
        for (const int column : upperMarkColumns) {
            console.locate(row, column);
            console.printText("◘"_cp);
        }
        for (const int column : lowerMarkColumns) {
            console.locate(row + lowerMarkRowOffset, column);
            console.printText("◘"_cp);
        }
    }
}

// Rows 6 to 19 of the panel, then the shadow's bottom row.
void drawPanel(Console& console) {
    const Text edge = repeated("▒"_cp, panelWidth);
    const Text edgeWithShadow = edge + Text("██"_cp);
    const Text emptyInside = panelSideRow(Text(panelInsideWidth, ' '));
    const std::array<Text, 14> rows = {
        edge,
        edgeWithShadow,
        emptyInside,
        panelSideRow(versionRow),
        panelSideRow(product::makerLine),
        emptyInside,
        emptyInside,
        emptyInside,
        emptyInside,
        emptyInside,
        emptyInside,
        emptyInside,
        edgeWithShadow,
        edgeWithShadow,
    };
    console.setColour(colour::lightRed, colour::black);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        console.locate(panelTopRow + static_cast<int>(i), panelColumn);
        console.printLine(rows[i]);
    }
    console.locate(shadowRow, shadowColumn);
    console.printLine(repeated("█"_cp, panelWidth));
}

// The title's cards are its own: the table keeps no record of them.
void dealTitleCard(Console& console, int column, std::string_view cardName, std::string_view suitGlyph,
                   float suitColour, float pauseSeconds) {
    dealCardPicture(console, CardPicture{cardRow, column, false, Text(cardName), Text(suitGlyph), suitColour},
                    pauseSeconds);
}

}  // namespace

void showTitle(Console& console, float pauseSeconds) {
    console.setColour(colour::cyan, colour::blue, colour::black);
    console.clearScreen();
    drawMarks(console);
    drawPanel(console);
    dealTitleCard(console, aceColumn, "Ace", "♦"_cp, colour::red, pauseSeconds);
    dealTitleCard(console, jackColumn, "Jack", "♠"_cp, colour::black, pauseSeconds);
    pause(console, pauseSeconds);
    console.tone(readyTone);
    console.setColour(colour::cyan, colour::black);
    console.locate(promptRow, promptColumn);
    console.printLine("Press Any Key to Continue");
    // Any key ends the wait, refused by its tone; the key itself is not used.
    waitKey(console, "");
}

}  // namespace twentyone
