#include "platform/text_mode_picture.h"

#include <cstddef>

#include "platform/pc_font.h"

namespace twentyone::platform {

namespace {

// The display repeats the eighth column into the ninth for the line and box
// codes, so that their lines join from cell to cell; every other glyph has a
// ninth column of background.
constexpr bool repeatsEighthColumn(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace

std::uint32_t pcColourRgb(int pcColour) {
    static constexpr std::uint32_t colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return colours[pcColour & 0x0F];
}

void paintCell(TextModePixels& picture, int row, int column, Cell cell, bool blinkHidden) {
    // A place off the screen paints nothing rather than outside the picture.
    if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return;
    const std::uint32_t background = pcColourRgb(cell.attribute.background());
    const std::uint32_t foreground =
        blinkHidden && cell.attribute.blinks() ? background : pcColourRgb(cell.attribute.foreground());
    const bool ninthRepeats = repeatsEighthColumn(cell.code);
    const std::uint8_t* glyph = pcFontGlyphRows.data() + cell.code * pcFontGlyphRowCount;
    std::uint32_t* line = picture.pixels.data() +
                          static_cast<std::size_t>((row - 1) * glyphHeight * pictureWidth) +
                          static_cast<std::size_t>((column - 1) * glyphWidth);
    for (int y = 0; y < glyphHeight; ++y, line += pictureWidth) {
        const unsigned bits = glyph[y];
        for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80u >> x)) != 0 ? foreground : background;
        line[8] = ninthRepeats ? line[7] : background;
    }
}

void paintScreen(TextModePixels& picture, const Screen& screen, bool blinkHidden) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            paintCell(picture, row, column, screen.cell(row, column), blinkHidden);
        }
    }
}

}  // namespace twentyone::platform
