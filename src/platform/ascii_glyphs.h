// Plain ASCII stand-ins for the code page 437 glyphs, for terminals whose
// locale is not UTF-8, and which glyphs fill their cell.
#pragma once

namespace twentyone::platform {

char asciiStandIn(unsigned char code);

// Whether the code's glyph is a shade or block glyph (the shades, the full
// block and its halves), drawn by filling parts of the cell.
bool isShadeOrBlock(unsigned char code);

}  // namespace twentyone::platform
