#include "platform/ascii_glyphs.h"

#include "console/cp437.h"

namespace twentyone::platform {

namespace {

char boxStandIn(char32_t glyph) {
    switch (glyph) {
        case U'─': case U'═': return '-';
        case U'│': case U'║': return '|';
        default: return '+';
    }
}

char letterStandIn(char32_t glyph) {
    switch (glyph) {
        case U'♥': return 'H';
        case U'♦': return 'D';
        case U'♣': return 'C';
        case U'♠': return 'S';
        case U'◘': case U'■': case U'•': return 'o';
        case U'►': case U'→': return '>';
        case U'◄': case U'←': return '<';
        case U'▲': case U'↑': return '^';
        case U'▼': case U'↓': return 'v';
        case U'Ç': case U'ç': return 'c';
        case U'ü': case U'û': case U'ù': case U'ú': case U'Ü': return 'u';
        case U'é': case U'ê': case U'ë': case U'è': case U'É': return 'e';
        case U'â': case U'ä': case U'à': case U'å': case U'á': case U'Ä': case U'Å': return 'a';
        case U'ï': case U'î': case U'ì': case U'í': return 'i';
        case U'ô': case U'ö': case U'ò': case U'ó': case U'Ö': return 'o';
        case U'ñ': case U'Ñ': return 'n';
        case U'ÿ': return 'y';
        default: return '?';
    }
}

}  // namespace

char asciiStandIn(unsigned char code) {
    const char32_t glyph = cp437Unicode[code];
    if (glyph >= 0x20 && glyph < 0x7F) return static_cast<char>(glyph);
    if (glyph == U'\u00A0') return ' ';
    if (glyph >= U'\u2500' && glyph <= U'\u257F') return boxStandIn(glyph);
    if (glyph >= U'\u2580' && glyph <= U'\u2593') return '#';
    return letterStandIn(glyph);
}

}  // namespace twentyone::platform
