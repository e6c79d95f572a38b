// The main menu: Play, the Warning and Help switches, More..., Quit, and the
// rules panel.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/console.h"

namespace twentyone {

// The rules panel's rows, 3 to 23, each as wide as the panel.
inline constexpr std::size_t rulesPanelWidth = 25;
using RulesPanel = std::array<std::string, 21>;

// The hit-or-stand game's panel, the frame's right section.
RulesPanel seedRulesPanel();

// The whole menu but the two switch states, with the seed's rules panel or
// the one given.
void drawMainMenu(Console& console);
void drawMainMenu(Console& console, const RulesPanel& panel);

// The two switch states on the menu, written over the frame before every key.
void showMenuSwitches(Console& console, bool warningOn, bool helpOn);

}  // namespace twentyone
