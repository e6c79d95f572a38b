#include "app/console_check_screen.h"

#include <string>

#include "console/cp437.h"
#include "console/key_reading.h"
#include "console/number_text.h"

namespace twentyone {

namespace {

// Where the parts of the screen go.
constexpr int frameRow = 2;
constexpr int paletteRow = 6;  // one row per background, 7 to 14
constexpr int paletteColumn = 5;
constexpr int glyphColumn = 44;
constexpr int numbersRow = 17;
constexpr int blinkRow = 19;
constexpr int promptRow = 21;
constexpr int keyRow = 22;

void drawFrame(Console& console) {
    console.setColour(15, 1);
    console.locate(frameRow, 3);
    console.printText("╔══════════════════════════════════════════════════════════════════════════╗"_cp);
    console.locate(frameRow + 1, 3);
    console.printText("║               Twentyonecoachkit 3.2d  ─  the console check               ║"_cp);
    console.locate(frameRow + 2, 3);
    console.printText("╚══════════════════════════════════════════════════════════════════════════╝"_cp);
}

// Every foreground on every background, each as its hexadecimal digit.
void drawPalette(Console& console) {
    static constexpr char digits[] = "0123456789ABCDEF";
    console.setColour(14, 1);
    console.locate(paletteRow, paletteColumn);
    console.printText("Colours, foreground on background 0-7:");
    for (int background = 0; background < 8; ++background) {
        console.locate(paletteRow + 1 + background, paletteColumn);
        for (int foreground = 0; foreground < 16; ++foreground) {
            console.setColour(foreground, background);
            console.printText(std::string{' ', digits[foreground]});
        }
    }
}

void drawGlyphs(Console& console) {
    console.setColour(14, 1);
    console.locate(paletteRow, glyphColumn);
    console.printText("Cards and frames:");
    const int row = paletteRow + 1;
    console.setColour(4, 7);
    console.locate(row, glyphColumn);
    console.printText("┌───┐"_cp);
    console.locate(row + 1, glyphColumn);
    console.printText("│ ♥ │"_cp);
    console.locate(row + 2, glyphColumn);
    console.printText("└───┘"_cp);
    console.setColour(4, 7);
    console.locate(row, glyphColumn + 7);
    console.printText("A  ♦ "_cp);
    console.setColour(0, 7);
    console.locate(row + 1, glyphColumn + 7);
    console.printText("  ♣  "_cp);
    console.locate(row + 2, glyphColumn + 7);
    console.printText(" ♠  J"_cp);
    console.setColour(6, 1);
    console.locate(row + 4, glyphColumn);
    console.printText("░▒▓█ ▄▀ ◘ ═║╔╗╚╝ ─│┼"_cp);
}

void drawNumbers(Console& console) {
    console.setColour(11, 1);
    console.locate(numbersRow, paletteColumn);
    console.printText("Numbers:");
    printNumber(console, 21);
    printNumber(console, -2.5F);
    printNumber(console, 0.0123456789F);
    console.printText("  Money: ");
    printMoney(console, 100);
    console.printText(" ");
    printMoney(console, -12.5F);
}

void drawBlinking(Console& console) {
    console.setColour(30, 4);
    console.locate(blinkRow, paletteColumn);
    console.printText(" Blinking yellow on red ");
    console.setColour(31, 1);
    console.printText(" and bright white on blue ");
}

Text keyCodes(const Text& key) {
    Text codes;
    for (const char c : key) {
        if (!codes.empty()) codes += ' ';
        codes += std::to_string(static_cast<unsigned char>(c));
    }
    return codes;
}

}  // namespace

void showConsoleCheck(GameState& game, Console& console) {
    console.setColour(15, 1, 0);
    console.clearScreen();
    drawFrame(console);
    drawPalette(console);
    drawGlyphs(console);
    drawNumbers(console);
    drawBlinking(console);
    console.setColour(15, 1);
    console.locate(promptRow, paletteColumn);
    console.printText("Press any key.");

    waitKey(game, console);
    console.setColour(15, 1);
    console.locate(keyRow, paletteColumn);
    console.printText("Key read, codes " + keyCodes(game.lastKey));
}

}  // namespace twentyone
