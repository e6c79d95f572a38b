// The presenter's comparison of the screen model with what it last drew:
// only the cells that differ go to ncurses, so a wait with an unchanged
// screen writes nothing and a toggle writes only its own cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace twentyone::platform {

// One cell as it was last drawn; a cell that is not valid is drawn anew.
struct ShownCell {
    std::uint8_t code = 0;
    std::uint8_t attribute = 0;
    bool valid = false;
};
using ShownFrame = std::array<std::array<ShownCell, screenColumns>, screenRows>;

// Rows and columns count from 1, as on the screen.
struct CellPlace {
    int row = 0;
    int column = 0;
};

// Both presenters blink in the same phases: blinking cells shown for half a
// second, hidden for the next half, on the monotonic clock.
inline constexpr double blinkPhaseSeconds = 0.5;

// Whether blinking cells are hidden at that moment, and when that changes.
bool blinkHiddenAt(double nowSeconds);
double nextBlinkChangeAfter(double nowSeconds);

bool anyBlinking(const Screen& screen);

// Sets `changed` to the cells of the model, as this blink phase shows them
// (blinking cells are blanks while blinkHidden), that differ from `shown`,
// and records them in `shown` as drawn.
void changedCells(const Screen& model, bool blinkHidden, ShownFrame& shown, std::vector<CellPlace>& changed);

}  // namespace twentyone::platform
