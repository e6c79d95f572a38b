// What the game returns per $1 bet, over every face-up card and every two
// cards the player can be dealt, for a way of choosing the first play of
// each hand. A natural takes no decision: it pays unless the dealer has one
// too. The house edge is the return's opposite.
#pragma once

#include <functional>
#include <vector>

#include "rules/casino_dealt_hands.h"

namespace twentyone::casino {

using PlayChoice = std::function<Play(const DealtHand&)>;

double gameReturn(const CasinoRules& rules, const std::vector<DealtHand>& hands, const PlayChoice& choose);

}  // namespace twentyone::casino
