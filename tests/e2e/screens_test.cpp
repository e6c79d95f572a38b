// The session's screens as a real terminal shows them: the glyphs, the PC
// palette in 256 and in 8 colours, the blinking, the centring, the size
// check and the ASCII stand-ins.
#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

// 256-colour indices of the PC colours that the cases below use.
constexpr int black = 16;
constexpr int blue = 19;
constexpr int green = 34;
constexpr int cyan = 37;
constexpr int red = 124;
constexpr int magenta = 127;
constexpr int lightRed = 203;
constexpr int lightMagenta = 207;
constexpr int brightWhite = 231;
constexpr int lightGrey = 248;

struct CellCase {
    int row;
    int column;
    std::string text;
    int foreground;
    int background;
};

void expectCells(const PtyTerminal& terminal, const std::vector<CellCase>& cases) {
    for (const auto& c : cases) {
        const CellView cell = terminal.cell(c.row, c.column);
        const std::string where = "row " + std::to_string(c.row) + ", column " + std::to_string(c.column);
        EXPECT_EQ(cell.text, c.text) << where;
        EXPECT_EQ(cell.foreground, Colour::indexed(c.foreground)) << where;
        EXPECT_EQ(cell.background, Colour::indexed(c.background)) << where;
    }
}

std::string repeated(std::string_view glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// Every character of every row is printable ASCII.
void expectOnlyAscii(const PtyTerminal& terminal) {
    for (int row = 1; row <= terminal.rows(); ++row) {
        for (const char c : terminal.row(row))
            EXPECT_GE(c, ' ') << "row " << row << ": " << terminal.row(row);
    }
}

TEST(Screens, TitleShowsItsMarksPanelShadowAndCardsInThePcColours) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsTitle(terminal));
    // clang-format off
    expectCells(terminal, {
        {1, 1, " ", cyan, blue},              // the screen is cleared to blue
        {2, 1, "◘", lightMagenta, black},     // code 8 is a glyph like any other
        {24, 70, "◘", lightMagenta, black},
        {7, 25, "▒", lightRed, black},        // the panel covers the marks in its way
        {12, 55, " ", lightRed, black},       // its inside is black
        {7, 59, "█", lightRed, black},        // the shadow on the right
        {20, 60, "█", lightRed, black},       // and below
        {12, 33, "A", red, lightGrey},        // the Ace of diamonds in red
        {13, 35, "♦", red, lightGrey},
        {13, 33, "█", lightGrey, lightGrey},  // on a light grey face
        {12, 41, "J", black, lightGrey},      // the Jack of spades in black
        {13, 43, "♠", black, lightGrey},
        {16, 27, "P", cyan, black},
    });
    // clang-format on
    EXPECT_EQ(terminal.row(2), titleMarksRow);
    EXPECT_EQ(terminal.row(9), titleNameRow);
    EXPECT_EQ(terminal.row(13), "                   ▒▒▒          ██♦██   ██♠██          ▒▒▒██");
    EXPECT_EQ(terminal.row(20), std::string(21, ' ') + repeated("█", 39));
    EXPECT_FALSE(terminal.cursorVisible());
}

TEST(Screens, TableShowsItsFrameLettersAndScoreboardInThePcColours) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    terminal.send("p");
    // The table is drawn whole before the first card's pause; the scoreboard
    // at the bottom comes last in that update.
    ASSERT_TRUE(terminal.waitUntil([&] {
        return rowShows(terminal, dealerTotalsRow, "Dealer is showing") &&
               rowShows(terminal, scoreboardRow, "BlackJacks= 0") &&
               terminal.cell(scoreboardRow, 80).background == Colour::indexed(magenta);
    })) << terminal.screenText();
    std::vector<CellCase> cases = {
        {4, 7, "╔", green, blue},
        {4, 8, "═", green, blue},
        {5, 7, "║", green, blue},
        {scoreboardRow, 1, " ", brightWhite, magenta},
        {scoreboardRow, 3, "D", brightWhite, magenta},
        {scoreboardRow, 80, " ", brightWhite, magenta},
    };
    const std::string dealer = "DEALER";
    for (std::size_t i = 0; i < dealer.size(); ++i) {
        cases.push_back({5 + static_cast<int>(i), 8, dealer.substr(i, 1), brightWhite, blue});
    }
    expectCells(terminal, cases);
    EXPECT_EQ(terminal.row(4), "      ╔═╤" + repeated("═", 64) + "╗");
    EXPECT_EQ(terminal.row(11), "      ╠═╪" + repeated("═", 64) + "╣");
}

// The program blinks by itself, about twice a second, rather than leaving
// it to the terminal: the cell alternates between its glyph and a blank.
TEST(Screens, BlinkingPOfPlayShowsItsGlyphAndItsBareBackgroundInTurn) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    const auto blinkingCellIs = [&](const char* text) {
        return [&terminal, text] {
            const CellView cell = terminal.cell(blinkingPRow, blinkingPColumn);
            return cell.text == text && cell.foreground == Colour::indexed(brightWhite) &&
                   cell.background == Colour::indexed(cyan);
        };
    };
    constexpr milliseconds phases{1500};
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs("P"), phases)) << terminal.screenText();
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs(" "), phases)) << terminal.screenText();
    EXPECT_TRUE(terminal.waitUntil(blinkingCellIs("P"), phases)) << terminal.screenText();
    EXPECT_FALSE(terminal.cell(blinkingPRow, blinkingPColumn).blink)
        << "the terminal's own blinking is not used";
    EXPECT_TRUE(rowShows(terminal, blinkingPRow, "lay   ║     Start a session of BlackJack"));
    EXPECT_EQ(terminal.cell(blinkingPRow, blinkingPColumn + 1).text, "l") << "only the P blinks";
}

// On 8 colours the bright foregrounds are their dark ANSI colour in bold,
// but for the shades and blocks: a terminal may overstrike a bold glyph,
// which fills in the hatching, so they are drawn without bold.
TEST(Screens, EightColourTerminalShowsBrightColoursInBoldButNotTheShades) {
    Launch launch;
    launch.setEnvironment("TERM", "xterm");
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsTitle(terminal));
    struct Case {
        int row;
        int column;
        const char* text;
        int foreground;
        bool bold;
        int background;
    };
    // ANSI 0 black, 1 red, 4 blue, 5 magenta, 6 cyan, 7 white.
    const Case cases[] = {
        {2, 1, "◘", 5, true, 0},                                 // light magenta
        {6, 20, "▒", 1, false, 0},                               // light red: red
        {7, 59, "█", 1, false, 0},                               // the shadow, light red: red
        {20, 22, "█", 1, false, 0}, {12, 33, "A", 1, false, 7},  // red on light grey
        {13, 35, "♦", 1, false, 7}, {12, 41, "J", 0, false, 7}, {16, 27, "P", 6, false, 0},  // cyan
        {1, 1, " ", 6, false, 4},                                                            // cyan on blue
    };
    for (const auto& c : cases) {
        const CellView cell = terminal.cell(c.row, c.column);
        const std::string where = "row " + std::to_string(c.row) + ", column " + std::to_string(c.column);
        EXPECT_EQ(cell.text, c.text) << where;
        EXPECT_EQ(cell.foreground, Colour::indexed(c.foreground)) << where;
        EXPECT_EQ(cell.bold, c.bold) << where;
        EXPECT_EQ(cell.background, Colour::indexed(c.background)) << where;
    }
}

// Centred with the border colour around it, at the start and again after
// the window changes size.
TEST(Screens, PictureIsCentredInALargerTerminalWithTheBorderAround) {
    Launch launch;
    launch.rows = 31;
    launch.columns = 100;
    PtyTerminal terminal(launch);
    // The picture's rows and corners at their place, the black border around.
    const auto centredAt = [&terminal](int top, int left) {
        return [&terminal, top, left] {
            const std::string margin(static_cast<std::size_t>(left), ' ');
            return terminal.row(top + 2) == margin + titleMarksRow &&
                   terminal.row(top + titlePromptRowNumber) == margin + titlePromptRow &&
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

TEST(Screens, TooSmallTerminalShowsAMessageUntilItIsLargeEnough) {
    Launch launch;
    launch.rows = 20;
    launch.columns = 60;
    PtyTerminal terminal(launch);
    EXPECT_TRUE(terminal.waitForText("Twentyonecoachkit needs a terminal of at least 80 x 25"))
        << terminal.screenText();
    EXPECT_TRUE(terminal.waitForText("60 x 20")) << terminal.screenText();

    terminal.resize(25, 80);
    ASSERT_TRUE(showsTitle(terminal));
    EXPECT_EQ(terminal.row(2), titleMarksRow);

    terminal.resize(25, 79);  // one column short
    EXPECT_TRUE(terminal.waitForText("this one is 79 x 25")) << terminal.screenText();
    terminal.resize(25, 80);
    ASSERT_TRUE(showsTitle(terminal));
    EXPECT_EQ(terminal.row(9), titleNameRow);

    // The program went on reading keys all the while.
    terminal.send("x");
    EXPECT_TRUE(showsMenu(terminal));
}

// Without a UTF-8 locale every glyph has a plain ASCII stand-in; the
// colours stay.
TEST(Screens, AsciiStandInsWithoutAUtf8Locale) {
    Launch launch;
    launch.setEnvironment("LANG", "C");
    PtyTerminal terminal(launch);
    ASSERT_TRUE(terminal.waitForText("Press Any Key to Continue")) << terminal.screenText();
    EXPECT_EQ(terminal.row(2),
              "o                       o                             o                        o");
    EXPECT_EQ(terminal.row(13), "                   ###          ##D##   ##S##          #####");
    EXPECT_EQ(terminal.cell(13, 35).foreground, Colour::indexed(red));
    expectOnlyAscii(terminal);

    const std::string top = " +" + std::string(49, '-') + "+" + std::string(25, '-') + "+";
    terminal.send("x");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(24) == top; })) << terminal.screenText();
    EXPECT_EQ(terminal.row(2), top);
    EXPECT_EQ(terminal.row(3),
              " |  +---------+     Press P to Play.               |      Rules of Play      |");
    EXPECT_EQ(terminal.row(6), " +" + std::string(49, '-') + "+ Dealer in a game of 21. |");
    expectOnlyAscii(terminal);

    terminal.send("p");
    // The table and the hole card, in stand-ins too.
    EXPECT_TRUE(terminal.waitUntil([&] { return textAt(terminal, dealerCardsRow, 18, 5) == "#####"; }))
        << terminal.screenText();
    EXPECT_EQ(terminal.row(4), "      +-+" + std::string(64, '-') + "+");
    expectOnlyAscii(terminal);
}

}  // namespace
}  // namespace twentyone::e2e
