// The main menu's rules panel for the casino game: what the player may do
// and the casino's rules in words, in place of the seed's hit-or-stand text.
#pragma once

#include "rules/casino_rules.h"
#include "screens/main_menu.h"

namespace twentyone {

RulesPanel casinoRulesPanel(const casino::CasinoRules& rules);

}  // namespace twentyone
