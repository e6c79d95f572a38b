#include "platform/terminal/palette.h"

#include <array>

namespace twentyone::platform {

namespace {

// The nearest colours of the fixed 256-colour cube and grey ramp to the PC
// palette, so brown stays brown whatever the user's theme does to 0-15.
constexpr std::array<short, 16> nearest256 = {
    16,   // black        000000
    19,   // blue         0000AA
    34,   // green        00AA00
    37,   // cyan         00AAAA
    124,  // red          AA0000
    127,  // magenta      AA00AA
    130,  // brown        AA5500
    248,  // light grey   AAAAAA
    240,  // dark grey    555555
    63,   // light blue   5555FF
    83,   // light green  55FF55
    87,   // light cyan   55FFFF
    203,  // light red    FF5555
    207,  // light magenta FF55FF
    227,  // yellow       FFFF55
    231,  // bright white FFFFFF
};

// The PC counts blue, green, red; ANSI counts red, green, blue.
constexpr std::array<short, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int pcLightGrey = 7;
constexpr int pcBlack = 0;

}  // namespace

TerminalColour terminalColour(int pcColour, int colours) {
    const int colour = pcColour & 15;
    if (colours >= 256) return {nearest256[colour], false};
    const short ansi = ansiOfPc[colour & 7];
    const bool bright = colour >= 8;
    if (colours >= 16) return {static_cast<short>(ansi + (bright ? 8 : 0)), false};
    return {ansi, bright};
}

int colourWithoutBold(int pcForeground, int pcBackground) {
    const int background = pcBackground & 7;
    for (const int colour : {pcForeground & 7, pcLightGrey}) {
        if (colour != background) return colour;
    }
    return pcBlack;
}

}  // namespace twentyone::platform
