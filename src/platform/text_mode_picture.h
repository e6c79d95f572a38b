// The PC's colour text mode as pixels: 80 x 25 cells of 9 x 16, 720 x 400
// in all, each cell its glyph from the code page 437 font of 8 x 16 that is
// compiled into the program, in the sixteen colours of the PC. The window
// shows these pixels; the pictures of the screens are made of them too.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace twentyone::platform {

inline constexpr int glyphWidth = 9;
inline constexpr int glyphHeight = 16;
inline constexpr int pictureWidth = screenColumns * glyphWidth;  // 720
inline constexpr int pictureHeight = screenRows * glyphHeight;   // 400

// 0x00RRGGBB of a PC colour 0-15.
std::uint32_t pcColourRgb(int pcColour);

// The whole picture, 0x00RRGGBB a pixel, rows from the top.
struct TextModePixels {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(pictureWidth * pictureHeight);
};

// Paints one cell (rows and columns from 1) as this blink phase shows it:
// a blinking cell is its background alone while blinkHidden. A place off
// the screen paints nothing.
void paintCell(TextModePixels& picture, int row, int column, Cell cell, bool blinkHidden);

// Paints every cell of the screen model.
void paintScreen(TextModePixels& picture, const Screen& screen, bool blinkHidden);

}  // namespace twentyone::platform
