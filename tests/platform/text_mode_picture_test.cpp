// The text mode's picture without a display: the font's glyphs in their
// cells, the ninth column, the blink's hidden half, the colours, and whole
// screens against the pictures kept beside this test. A kept picture that
// no longer matches names the cells that differ; TWENTYONE_KEEP_PICTURES=1
// writes the kept pictures anew from the screens as they are now.
#include "platform/text_mode_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "memory_devices.h"
#include "picture_difference.h"
#include "png_file.h"
#include "rules/choice.h"
#include "screens/choice_area.h"
#include "screens/main_menu.h"
#include "screens/title_screen.h"

namespace twentyone::platform {
namespace {

std::uint32_t pixelAt(const TextModePixels& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y * pictureWidth + x)];
}

// The cell's 9 x 16 pixels, one text row a pixel row: '#' the foreground,
// '.' the background.
std::vector<std::string> cellPixels(const TextModePixels& picture, int row, int column,
                                    std::uint32_t foreground, std::uint32_t background) {
    std::vector<std::string> rows;
    for (int y = 0; y < glyphHeight; ++y) {
        std::string line;
        for (int x = 0; x < glyphWidth; ++x) {
            const std::uint32_t rgb =
                pixelAt(picture, (column - 1) * glyphWidth + x, (row - 1) * glyphHeight + y);
            line += rgb == foreground ? '#' : rgb == background ? '.' : '?';
        }
        rows.push_back(line);
    }
    return rows;
}

Cell cellOf(std::uint8_t code, int foreground, int background) {
    return {code, Attribute::of(foreground, background)};
}

TEST(TextModePicture, TheSixteenPcColoursExactly) {
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(pcColourRgb(colour), expected[colour]) << colour;
}

// The letter A of the font, in yellow on blue, at the cell's place and
// nowhere else; the ninth column is the background's. A place off the
// screen paints nothing.
TEST(TextModePicture, AGlyphIsTheFontsRowsInItsCellsColours) {
    TextModePixels picture;
    paintCell(picture, 3, 5, cellOf('A', colour::yellow, colour::blue), false);
    const std::vector<std::string> letterA = {
        ".........", ".........", "...#.....", "..###....", ".##.##...", "##...##..",
        "##...##..", "#######..", "##...##..", "##...##..", "##...##..", "##...##..",
        ".........", ".........", ".........", ".........",
    };
    EXPECT_EQ(cellPixels(picture, 3, 5, 0xFFFF55, 0x0000AA), letterA);
    // The neighbours are untouched.
    EXPECT_EQ(pixelAt(picture, 4 * glyphWidth - 1, 2 * glyphHeight + 7), 0x000000u);
    EXPECT_EQ(pixelAt(picture, 5 * glyphWidth, 2 * glyphHeight + 7), 0x000000u);
    // The last cell reaches the picture's corner.
    paintCell(picture, screenRows, screenColumns, cellOf(0xDB, colour::white, colour::black), false);
    EXPECT_EQ(picture.pixels.back(), 0xFFFFFFu);
    // Places off the screen paint nothing.
    const TextModePixels before = picture;
    for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, 200}}) {
        paintCell(picture, row, column, cellOf(0xDB, colour::white, colour::red), false);
    }
    EXPECT_EQ(picture.pixels, before.pixels);
}

// Codes 192-223 repeat their eighth column into the ninth, so the lines of
// boxes join; every other code, letters and shades among them, has a ninth
// column of background, even where its eighth column is lit.
TEST(TextModePicture, OnlyCodes192To223RepeatTheEighthColumn) {
    struct Case {
        std::uint8_t code;
        bool repeats;
    };
    // Each lights its eighth column somewhere, so the ninth shows the rule.
    const Case cases[] = {{0xC0, true},  {0xC4, true}, {0xC5, true},  {0xCD, true},
                          {0xDB, true},  {0xDF, true}, {0xB0, false}, {0xB1, false},
                          {0xB2, false}, {'M', false}, {'W', false},  {'_', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        TextModePixels picture;
        paintCell(picture, 1, 1, cellOf(c.code, colour::white, colour::blue), false);
        bool eighthLit = false;
        for (int y = 0; y < glyphHeight; ++y) {
            const std::uint32_t eighth = pixelAt(picture, 7, y);
            eighthLit = eighthLit || eighth == 0xFFFFFF;
            EXPECT_EQ(pixelAt(picture, 8, y), c.repeats ? eighth : 0x0000AAu) << "pixel row " << y;
        }
        EXPECT_TRUE(eighthLit) << "a case that shows nothing";
    }
}

// A blinking cell is its background alone in the hidden half of the phase
// and its glyph in the shown half; a steady cell is the same in both.
TEST(TextModePicture, ABlinkingCellHidesItsGlyphInTheHiddenHalf) {
    const Cell blinking = cellOf('H', colour::blinking(colour::white), colour::cyan);
    const Cell steady = cellOf('H', colour::white, colour::cyan);
    ASSERT_TRUE(blinking.attribute.blinks());
    TextModePixels hidden, shown, steadyHidden, steadyShown;
    paintCell(hidden, 2, 2, blinking, true);
    paintCell(shown, 2, 2, blinking, false);
    paintCell(steadyHidden, 2, 2, steady, true);
    paintCell(steadyShown, 2, 2, steady, false);
    const std::vector<std::string> blank(glyphHeight, std::string(glyphWidth, '.'));
    EXPECT_EQ(cellPixels(hidden, 2, 2, 0xFFFFFF, 0x00AAAA), blank);
    EXPECT_NE(cellPixels(shown, 2, 2, 0xFFFFFF, 0x00AAAA), blank);
    EXPECT_EQ(shown.pixels, steadyShown.pixels);
    EXPECT_EQ(steadyHidden.pixels, steadyShown.pixels);
}

// Every code, in 16 rows of 16 with blanks between, so that each ninth
// column shows, in every foreground on backgrounds that change row by row.
Screen fontSheet() {
    Screen screen;
    for (int code = 0; code < 256; ++code) {
        const int row = 2 + code / 16;
        const int column = 3 + (code % 16) * 3;
        screen.locate(row, column);
        // A background 4 to 7 steps from the foreground: never the same colour.
        screen.setColour(code % 16, (code % 16 + 4 + code / 64) % 8);
        const char glyph[] = {static_cast<char>(code), '\0'};
        screen.writeCharacters(std::string_view(glyph, 1));
    }
    return screen;
}

struct KeptPicture {
    const char* name;
    Screen screen;
    bool blinkHidden;
};

std::vector<KeptPicture> keptPictures() {
    testing::TestConsole title;
    title.terminal.type(" ");
    showTitle(title.console, 0);
    testing::TestConsole menu;
    drawMainMenu(menu.console);
    showMenuSwitches(menu.console, false, true);
    testing::TestConsole help;
    drawChoiceArea(help.console, Choice::hit, true);
    return {
        {"font-sheet", fontSheet(), false},
        {"title", title.console.screen(), false},
        {"main-menu", menu.console.screen(), false},
        {"choice-area-blink-shown", help.console.screen(), false},
        {"choice-area-blink-hidden", help.console.screen(), true},
    };
}

TEST(TextModePicture, ScreensMatchTheirKeptPictures) {
    const std::string keptDir = TWENTYONE_KEPT_PICTURES_DIR;
    const bool keep = std::getenv("TWENTYONE_KEEP_PICTURES") != nullptr;
    for (const KeptPicture& kept : keptPictures()) {
        SCOPED_TRACE(kept.name);
        TextModePixels picture;
        paintScreen(picture, kept.screen, kept.blinkHidden);
        const std::string path = keptDir + "/" + kept.name + ".png";
        std::string error;
        if (keep) {
            ASSERT_TRUE(writePngFile(path, picture, error)) << error;
        }
        const auto expected = readPngFile(path, error);
        ASSERT_TRUE(expected) << error;
        EXPECT_EQ(differingCellsText(differingCells(picture, *expected)), "") << path;
    }
}

// The same screen gives the same bytes, and they read back as its pixels.
TEST(PngFile, SameScreenSameBytesAndTheyReadBack) {
    TextModePixels picture;
    paintScreen(picture, fontSheet(), false);
    const std::string bytes = pngBytes(picture);
    EXPECT_EQ(bytes, pngBytes(picture));
    std::string error;
    const auto back = pngPixels(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, picture.pixels);
}

TEST(PngFile, RefusesWhatItDidNotWriteWithAReason) {
    TextModePixels picture;
    const std::string good = pngBytes(picture);
    std::string flippedCrc = good;
    flippedCrc[good.size() - 20] ^= 0x01;  // inside the IDAT chunk
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG file"},
        {"cut short", good.substr(0, 50), "past the end"},
        {"a damaged chunk", flippedCrc, "checksum"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(pngPixels(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A picture that differs names the cells by row and column.
TEST(PictureDifference, NamesTheCellsThatDiffer) {
    TextModePixels a, b;
    b.pixels[static_cast<std::size_t>(16 * pictureWidth + 9)] = 0xFFFFFF;  // row 2, column 2, its corner
    b.pixels.back() = 0xFFFFFF;                                            // row 25, column 80
    EXPECT_EQ(differingCellsText(differingCells(a, b)),
              "2 cells differ: (row 2, column 2), (row 25, column 80)");
    EXPECT_EQ(differingCellsText(differingCells(a, a)), "");
}

}  // namespace
}  // namespace twentyone::platform
