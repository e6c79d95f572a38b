// The console check screen as a real terminal shows it: the glyphs, the PC
// palette in 256 colours, the blinking, the centring and the size check.
#include <gtest/gtest.h>

#include "check_screen_texts.h"
#include "pty_terminal.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

// 256-colour indices of the PC colours that the cases below use.
constexpr int black = 16;
constexpr int blue = 19;
constexpr int red = 124;
constexpr int brown = 130;
constexpr int lightGrey = 248;
constexpr int yellow = 227;
constexpr int brightWhite = 231;

TEST(CheckScreen, GlyphsAndColoursOfPaletteCardsAndFrame) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsCheckScreen(terminal));

    struct Case {
        int row;
        int column;
        std::string text;
        int foreground;
        int background;
    };
    // The palette has foreground f on background b at row 7 + b, column 6 + 2f.
    // clang-format off
    const Case cases[] = {
        {1, 1, " ", brightWhite, blue},       // the screen is cleared to blue
        {2, 3, "╔", brightWhite, blue},       // the frame's corner
        {7, 18, "6", brown, black},           // brown on black
        {8, 34, "E", yellow, blue},           // yellow on blue
        {11, 36, "F", brightWhite, red},      // bright white on red
        {14, 20, "7", lightGrey, lightGrey},  // light grey on light grey
        {8, 46, "♥", red, lightGrey},         // the suits on cards
        {7, 54, "♦", red, lightGrey},
        {8, 53, "♣", black, lightGrey},
        {9, 52, "♠", black, lightGrey},
        {11, 52, "◘", brown, blue},           // code 8 is a glyph like any other
    };
    // clang-format on
    for (const auto& c : cases) {
        const CellView cell = terminal.cell(c.row, c.column);
        EXPECT_EQ(cell.text, c.text) << "row " << c.row << ", column " << c.column;
        EXPECT_EQ(cell.foreground, Colour::indexed(c.foreground))
            << "row " << c.row << ", column " << c.column;
        EXPECT_EQ(cell.background, Colour::indexed(c.background))
            << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(terminal.row(2), frameTopRow);
    EXPECT_EQ(terminal.row(3), titleRow);
    EXPECT_EQ(terminal.row(7), "     0 1 2 3 4 5 6 7 8 9 A B C D E F       ┌───┐  A  ♦");
    EXPECT_EQ(terminal.row(11), "     0 1 2 3 4 5 6 7 8 9 A B C D E F       ░▒▓█ ▄▀ ◘ ═║╔╗╚╝ ─│┼");
    EXPECT_EQ(terminal.row(17), "    Numbers: 21 -2.5  1.234568E-02   Money: $100.00 $-12.50");
    EXPECT_FALSE(terminal.cursorVisible());
}

// The program blinks by itself, about twice a second, rather than leaving
// it to the terminal: the cell alternates between its glyph and a blank.
TEST(CheckScreen, BlinkingCellShowsItsGlyphAndItsBareBackgroundInTurn) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsCheckScreen(terminal));
    const auto blinkingCellIs = [&](const char* text) {
        return [&terminal, text] {
            const CellView cell = terminal.cell(19, 6);  // the "B" of "Blinking"
            return cell.text == text && cell.background == Colour::indexed(red);
        };
    };
    constexpr milliseconds phases{1500};
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs("B"), phases));
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs(" "), phases));
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs("B"), phases));
    EXPECT_FALSE(terminal.cell(19, 6).blink) << "the terminal's own blinking is not used";
    EXPECT_EQ(terminal.row(promptRow), "    Press any key.");
}

// On 8 colours the bright foregrounds are their dark ANSI colour in bold.
TEST(CheckScreen, EightColourTerminalShowsBrightColoursInBold) {
    Launch launch;
    launch.setEnvironment("TERM", "xterm");
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsCheckScreen(terminal));
    const CellView yellowOnBlue = terminal.cell(8, 34);
    EXPECT_EQ(yellowOnBlue.foreground, Colour::indexed(3));
    EXPECT_TRUE(yellowOnBlue.bold);
    EXPECT_EQ(yellowOnBlue.background, Colour::indexed(4));
    const CellView brownOnBlack = terminal.cell(7, 18);
    EXPECT_EQ(brownOnBlack.foreground, Colour::indexed(3));
    EXPECT_FALSE(brownOnBlack.bold);
    EXPECT_EQ(brownOnBlack.background, Colour::indexed(0));
    EXPECT_EQ(terminal.cell(8, 46).text, "♥");
}

// Centred with the border colour around it, at the start and again after
// the window changes size.
TEST(CheckScreen, PictureIsCentredInALargerTerminalWithTheBorderAround) {
    Launch launch;
    launch.rows = 31;
    launch.columns = 100;
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsCheckScreen(terminal));
    // The picture's corners and rows at their place, the black border around.
    const auto centredAt = [&terminal](int top, int left) {
        return [&terminal, top, left] {
            const std::string margin(static_cast<std::size_t>(left), ' ');
            return terminal.row(top + 2) == margin + frameTopRow &&
                   terminal.row(top + promptRow) == margin + "    Press any key." &&
                   terminal.cell(top + 1, left + 1).background == Colour::indexed(blue) &&
                   terminal.cell(top + 25, left + 80).background == Colour::indexed(blue) &&
                   terminal.cell(top + 1, left).background == Colour::indexed(black) &&
                   terminal.cell(top + 26, left + 81).background == Colour::indexed(black) &&
                   terminal.cell(1, 1).background == Colour::indexed(black) &&
                   terminal.cell(terminal.rows(), terminal.columns()).background == Colour::indexed(black);
        };
    };
    // (31 - 25) / 2 rows above, (100 - 80) / 2 columns to the left
    EXPECT_TRUE(terminal.waitUntil(centredAt(3, 10))) << terminal.screenText();

    terminal.resize(27, 120);
    EXPECT_TRUE(terminal.waitUntil(centredAt(1, 20))) << terminal.screenText();
}

TEST(CheckScreen, TooSmallTerminalShowsAMessageUntilItIsLargeEnough) {
    Launch launch;
    launch.rows = 20;
    launch.columns = 60;
    PtyTerminal terminal(launch);
    EXPECT_TRUE(terminal.waitForText("Twentyonecoachkit needs a terminal of at least 80 x 25"))
        << terminal.screenText();
    EXPECT_TRUE(terminal.waitForText("60 x 20")) << terminal.screenText();

    terminal.resize(25, 80);
    ASSERT_TRUE(showsCheckScreen(terminal));
    EXPECT_EQ(terminal.row(2), frameTopRow);

    terminal.resize(25, 79);  // one column short
    EXPECT_TRUE(terminal.waitForText("this one is 79 x 25")) << terminal.screenText();
    terminal.resize(25, 80);
    ASSERT_TRUE(showsCheckScreen(terminal));
    EXPECT_EQ(terminal.row(3), titleRow);

    terminal.send("x");
    EXPECT_TRUE(terminal.waitForText("Key read, codes 88")) << terminal.screenText();
    EXPECT_TRUE(showsTable(terminal));
}

// Without a UTF-8 locale every glyph has a plain ASCII stand-in.
TEST(CheckScreen, AsciiStandInsWithoutAUtf8Locale) {
    Launch launch;
    launch.setEnvironment("LANG", "C");
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsCheckScreen(terminal));
    EXPECT_EQ(terminal.row(2),
              "  +--------------------------------------------------------------------------+");
    EXPECT_EQ(terminal.row(3),
              "  |               Twentyonecoachkit 3.2d  -  the console check               |");
    EXPECT_EQ(terminal.row(8), "     0 1 2 3 4 5 6 7 8 9 A B C D E F       | H |    C");
    EXPECT_EQ(terminal.row(11), "     0 1 2 3 4 5 6 7 8 9 A B C D E F       #### ## o -|++++ -|+");
    EXPECT_EQ(terminal.cell(8, 46).foreground, Colour::indexed(red));
    for (int row = 1; row <= terminal.rows(); ++row) {
        for (const char c : terminal.row(row))
            EXPECT_GE(c, ' ') << "row " << row << ": " << terminal.row(row);
    }

    terminal.send("\x1bOP");
    EXPECT_TRUE(terminal.waitForText("Key read, codes 49")) << terminal.screenText();
    // The table and the hole card, in stand-ins too.
    EXPECT_TRUE(terminal.waitUntil([&] { return textAt(terminal, dealerCardsRow, 18, 5) == "#####"; }))
        << terminal.screenText();
    EXPECT_EQ(terminal.row(4), "      +-+" + std::string(64, '-') + "+");
    for (int row = 1; row <= terminal.rows(); ++row) {
        for (const char c : terminal.row(row))
            EXPECT_GE(c, ' ') << "row " << row << ": " << terminal.row(row);
    }
}

}  // namespace
}  // namespace twentyone::e2e
