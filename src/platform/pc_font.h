// The PC's code page 437 font of 8 x 16, compiled into the program from the
// console font of Debian's console-data at build time: 256 glyphs in code
// order, 16 rows a glyph from the top, one byte a row with the leftmost
// pixel in bit 7.
#pragma once

#include <array>
#include <cstdint>

namespace twentyone::platform {

inline constexpr int pcFontGlyphCount = 256;
inline constexpr int pcFontGlyphRowCount = 16;
inline constexpr int pcFontBytes = pcFontGlyphCount * pcFontGlyphRowCount;

extern const std::array<std::uint8_t, pcFontBytes> pcFontGlyphRows;

}  // namespace twentyone::platform
