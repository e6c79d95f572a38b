#include "platform/ascii_glyphs.h"

#include <array>

#include "console/cp437.h"

namespace twentyone::platform {

namespace {

struct StandIn {
    char32_t glyph;
    char ascii;
};

// The glyphs outside ASCII that have a stand-in better than "?".
constexpr std::array<StandIn, 51> standIns = {{
    {U'♥', 'H'}, {U'♦', 'D'}, {U'♣', 'C'}, {U'♠', 'S'}, {U'◘', 'o'},      {U'■', 'o'}, {U'•', 'o'},
    {U'►', '>'}, {U'→', '>'}, {U'◄', '<'}, {U'←', '<'}, {U'▲', '^'},      {U'↑', '^'}, {U'▼', 'v'},
    {U'↓', 'v'}, {U'Ç', 'C'}, {U'ç', 'c'}, {U'ü', 'u'}, {U'û', 'u'},      {U'ù', 'u'}, {U'ú', 'u'},
    {U'Ü', 'U'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'},      {U'É', 'E'}, {U'â', 'a'},
    {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'á', 'a'}, {U'Ä', 'A'},      {U'Å', 'A'}, {U'ï', 'i'},
    {U'î', 'i'}, {U'ì', 'i'}, {U'í', 'i'}, {U'ô', 'o'}, {U'ö', 'o'},      {U'ò', 'o'}, {U'ó', 'o'},
    {U'Ö', 'O'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ÿ', 'y'}, {U'\u00A0', ' '}, {U'─', '-'}, {U'═', '-'},
    {U'│', '|'}, {U'║', '|'},
}};

bool isBoxDrawing(char32_t glyph) { return glyph >= U'\u2500' && glyph <= U'\u257F'; }
bool isBlock(char32_t glyph) { return glyph >= U'\u2580' && glyph <= U'\u2593'; }

}  // namespace

char asciiStandIn(unsigned char code) {
    const char32_t glyph = cp437Unicode[code];
    if (glyph >= 0x20 && glyph < 0x7F) return static_cast<char>(glyph);
    for (const auto& standIn : standIns) {
        if (standIn.glyph == glyph) return standIn.ascii;
    }
    if (isBoxDrawing(glyph)) return '+';
    if (isBlock(glyph)) return '#';
    return '?';
}

bool isShadeOrBlock(unsigned char code) { return isBlock(cp437Unicode[code]); }

}  // namespace twentyone::platform
