// The title screen that greets the player: the product's marks, the panel
// with its shadow, two cards, a tone, and a wait for any key.
#pragma once

#include "console/console.h"

namespace twentyone {

// Returns after one key, in every mode, the automatic mode included.
void showTitle(Console& console, float pauseSeconds);

}  // namespace twentyone
