// How the sixteen PC text colours are shown on terminals of 256, 16 and 8
// colours.
#pragma once

namespace twentyone::platform {

struct TerminalColour {
    short index = 0;    // the terminal's colour number
    bool bold = false;  // the bright half on an 8-colour terminal
};

// The terminal colour of a PC colour 0-15 on a terminal of `colours` colours.
TerminalColour terminalColour(int pcColour, int colours);

// The PC colour 0-7 that draws a bright foreground without bold: the shade
// and block glyphs, drawn bold, are overstruck by some terminals, which fills
// in their hatching. Its own dark half, unless that is the background (the
// glyph would vanish into it); then light grey, or black on light grey.
int colourWithoutBold(int pcForeground, int pcBackground);

}  // namespace twentyone::platform
