// The main menu: Play, the Warning and Help switches, More..., Quit, and the
// rules panel.
#pragma once

#include "console/console.h"

namespace twentyone {

// The whole menu but the two switch states.
void drawMainMenu(Console& console);

// The two switch states on the menu, written over the frame before every key.
void showMenuSwitches(Console& console, bool warningOn, bool helpOn);

}  // namespace twentyone
