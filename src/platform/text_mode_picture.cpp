#include "platform/text_mode_picture.h"

namespace twentyone::platform {

// A first cut: each cell its background; the glyphs come with the font.
std::uint32_t pcColourRgb(int pcColour) {
    static constexpr std::uint32_t colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return colours[pcColour & 0x0F];
}

void paintCell(TextModePixels& picture, int row, int column, Cell cell, bool blinkHidden) {
    (void)blinkHidden;
    const std::uint32_t background = pcColourRgb(cell.attribute.background());
    for (int y = 0; y < glyphHeight; ++y) {
        for (int x = 0; x < glyphWidth; ++x) {
            const int pixelRow = (row - 1) * glyphHeight + y;
            const int pixelColumn = (column - 1) * glyphWidth + x;
            picture.pixels[static_cast<std::size_t>(pixelRow * pictureWidth + pixelColumn)] = background;
        }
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
