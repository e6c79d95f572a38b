// The exact odds of hit or stand for every cell of the two charts, for the
// endless supply of cards (2 to 9 and the ace 1/13 each, ten-valued cards
// 4/13) and the game's own rules: the dealer stands on every 17, soft or
// hard, and never looks at the hole card; a natural pays one and a half and
// ties the dealer's natural; the final totals alone decide, so a dealer's 21
// ties any 21 of the player; a player over 21 loses. Pure arithmetic: it
// draws nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/card.h"
#include "rules/choice.h"
#include "rules/hand_totals.h"

namespace twentyone {

// How the dealer's hand ends from one face-up card: the chance of each final
// total from 17 to 21 (index 0 to 4) and of a bust (index 5).
struct DealerOutcomes {
    static constexpr int bust = 5;
    std::array<double, 6> chance{};
};

DealerOutcomes dealerOutcomes(int faceUpCard);

// A player's natural, which asks nothing: the dealer turns the hole card and
// stops, so only a two-card 21 of the dealer ties it.
double naturalValue(int faceUpCard);

// One cell of a chart: the player's total, soft or hard, against a face-up
// card. Values are per $1 bet.
struct CellOdds {
    bool soft = false;
    int total = 0;
    int dealerCard = 0;
    double standValue = 0;
    double hitValue = 0;                 // one card, then the best play on
    Choice chartChoice = Choice::stand;  // from the correct-choice rule
    Choice bestChoice = Choice::stand;
    double valueOf(Choice choice) const { return choice == Choice::hit ? hitValue : standValue; }
    // What taking one choice gives away against another here (below 0 where
    // the other is not the better play).
    double givenAway(Choice taken, Choice against) const { return valueOf(against) - valueOf(taken); }
    // What playing the chart here gives away against the best play.
    double chartCost() const { return valueOf(bestChoice) - valueOf(chartChoice); }
};

struct OddsTable {
    static constexpr int lowestHard = 4;
    static constexpr int lowestSoft = 12;
    static constexpr int highest = twentyOne;
    std::vector<CellOdds> cells;         // hard 4 to 21, then soft 12 to 21; each row in faceUpCards order
    double chartValuePerHand = 0;        // playing the chart every hand
    double bestValuePerHand = 0;         // the best hit-or-stand play every hand
    std::vector<CellOdds> chartNotBest;  // in the order of cells

    const CellOdds& cell(bool soft, int total, int dealerCard) const;
};

OddsTable computeOdds();

// "hard 16 against a 10", "soft 18 against an ace".
std::string cellName(bool soft, int total, int dealerCard);

// The table as text: the rules, the two blocks of values with the chart's
// choice marked, the values per hand and the cells where the chart is not
// the best play.
std::string oddsText(const OddsTable& odds);

}  // namespace twentyone
