// The casino game's strategy as plain text for standard output: the chart
// (--strategy) and the value of every play in every cell (--odds with
// --rules).
#pragma once

#include <string>

#include "rules/casino_strategy.h"

namespace twentyone::casino {

// The rules, the three blocks Hard, Soft and Pairs with the face-up cards
// as their heading and one entry per cell, the legend and the house edge.
std::string strategyText(const CasinoStrategy& strategy);

// For each play, the three blocks with the play's value per $1 in every cell
// where the rules allow it, the chart's play marked; then the returns.
std::string casinoOddsText(const CasinoStrategy& strategy);

}  // namespace twentyone::casino
