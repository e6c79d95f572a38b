// The cards that make a drill hand's cell: the player's opening cards and
// the dealer's face-up card. Of all the hands that reach the cell's row with
// the fewest cards (two for every drill cell), each comes as often as the
// endless supply deals it; the cards' ranks and suits are then picked as
// the ordinary draw picks them. Every card after these comes from the
// ordinary draw.
#pragma once

#include <vector>

#include "console/random.h"
#include "rules/card.h"
#include "rules/chart_cell.h"

namespace twentyone {

// A hand by its cards' points in the order dealt (1 for an ace), and the
// chance that it is the one dealt among the hands that make its row.
struct CellHand {
    std::vector<int> points;
    double chance = 0;
};

// The hands with the fewest cards that count the total, soft or hard, and
// ask for a decision on the way (no natural, no bust before); their chances
// add up to 1. None for a row that no hand of up to four cards reaches.
std::vector<CellHand> handsThatMake(bool soft, int total);

struct OpeningCards {
    Card dealerFaceUp;
    std::vector<Card> player;  // in the order dealt
};

// The cards for the cell, from the drill's own generator.
OpeningCards openingCardsFor(const ChartCell& cell, RandomState& random);

}  // namespace twentyone
