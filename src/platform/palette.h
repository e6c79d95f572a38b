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

}  // namespace twentyone::platform
