// The basic strategy of a casino's rules, computed: for every cell of the
// three charts (hard 5 to 21, soft A,2 to A,9, the pairs) against every
// face-up card, the value per $1 of each play the rules allow and the
// chart's entry; and what the game returns per $1 bet, playing the chart.
//
// Each two-card hand is valued with its own cards and the face-up card out
// of the shoe (casino_hand_values.h, casino_split.h). A chart's cell is, as
// printed charts are, one entry for a total: its values are those of the
// two-card hands that make the total, each weighted by its chance of being
// dealt against that face-up card and of reaching the decision (hard totals
// from the hands that are not pairs; hard 20 from 10,10 and hard 21 from
// the three-card hands, as no other two cards make them).
//
// The values are those at the moment of the decision: after a peek that
// found no natural where the dealer looks under a ten or an ace; with the
// natural still to come where there is no hole card, and under early
// surrender, which is offered before the peek.
#pragma once

#include <array>

#include "rules/casino_chart_entry.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

struct ChartCell {
    PlayValues values;
    ChartEntry entry = ChartEntry::stand;
};

// One row of a chart: a cell for each face-up card, in the charts' order
// (2 to 10, then the ace).
using ChartRow = std::array<ChartCell, 10>;

struct CasinoStrategy {
    static constexpr int lowestHard = 5;
    static constexpr int highestHard = 21;
    CasinoRules rules;
    std::array<ChartRow, highestHard - lowestHard + 1> hard{};
    std::array<ChartRow, 8> soft{};    // A,2 to A,9
    std::array<ChartRow, 10> pairs{};  // 2,2 to 10,10, then A,A
    double chartReturn = 0;            // per $1 bet, playing the chart: the house edge is its opposite
    double bestReturn = 0;             // playing the best play for each two-card hand's own cards

    const ChartCell& hardCell(int total, int upCard) const;
    const ChartCell& softCell(int otherCard, int upCard) const;  // A,otherCard
    const ChartCell& pairCell(int rank, int upCard) const;       // rank 1: A,A
};

CasinoStrategy computeStrategy(const CasinoRules& rules);

}  // namespace twentyone::casino
