// The computed chart of the casino game's rules, one block at a time (the
// hard totals, the soft hands or the pairs), drawn over the right half of
// the table until a key is pressed; the caller then draws the table again.
// The rules' row above it stays in sight.
#pragma once

#include <vector>

#include "console/console.h"
#include "console/text.h"
#include "rules/casino_correct_play.h"
#include "rules/casino_strategy.h"

namespace twentyone {

// The block's lines, each 40 columns wide; rows of hard totals that read
// alike are joined ("5-8").
std::vector<Text> casinoChartLines(const casino::CasinoStrategy& strategy, casino::ChartKind kind);

void showCasinoChart(Console& console, const casino::CasinoStrategy& strategy, casino::ChartKind kind);

}  // namespace twentyone
