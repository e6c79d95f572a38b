// Which plays the table allows a hand at this moment, by the rules: the
// boxes the player is offered.
#pragma once

#include <array>

#include "rules/casino_chart_entry.h"
#include "rules/casino_player_hand.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

// Indexed by Play.
using PlaySet = std::array<bool, 5>;

inline bool has(const PlaySet& plays, Play play) { return plays[static_cast<std::size_t>(play)]; }

// handsOnTable: the hands the player holds now, this one included. A hand
// at 21 or over takes no decision and gets no plays at all; nor do split
// aces that may be neither hit nor split again.
PlaySet allowedPlays(const CasinoRules& rules, const CasinoHand& hand, int handsOnTable);

bool takesDecision(const PlaySet& plays);

}  // namespace twentyone::casino
