// The dealer's draw in the casino game: below 17 always, and on a soft 17
// where the rules say the dealer hits it.
#pragma once

#include <vector>

#include "rules/card.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

bool dealerDraws(const CasinoRules& rules, const std::vector<Card>& dealer);

}  // namespace twentyone::casino
