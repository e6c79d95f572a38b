// The correct play for a hand on the table by the computed chart: the cell
// the hand's cards fall in (its pair, its soft or its hard total against the
// face-up card), and the cell's entry made into a play the table allows now.
#pragma once

#include <optional>

#include "rules/casino_allowed_plays.h"
#include "rules/casino_strategy.h"

namespace twentyone::casino {

enum class ChartKind { hard, soft, pairs };

struct CorrectPlay {
    Play play = Play::stand;
    const ChartCell* cell = nullptr;  // none for a soft 12 of more than two cards
    ChartKind chart = ChartKind::hard;
    int row = 0;  // the hard total, the soft hand's other card, or the pair's rank
};

// allowed must take a decision (takesDecision). upCard: 1 for an ace.
CorrectPlay correctPlay(const CasinoStrategy& strategy, const CasinoHand& hand, int upCard,
                        const PlaySet& allowed);

// What the play gives away per $1 against the correct one, by the cell's
// values; none where the cell holds no value for one of them.
std::optional<double> givenAway(const CorrectPlay& correct, Play play);

}  // namespace twentyone::casino
