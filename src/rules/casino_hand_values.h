// The values per $1 of standing, hitting and doubling on a player's hand of
// any cards against one face-up card, with every card seen taken out of the
// shoe: the face-up card, the hand's own cards and, for a hand made by a
// split, the pair card that went to the other hand (of a hand of more than
// seven cards, the lowest seven). After a hit the player
// goes on with the better of hitting and standing for the cards then held.
// The dealer's natural counts as the dealer's draws say (casino_dealer.h):
// known not to be there after a peek, or a final that beats every hand,
// doubles included, when there is no hole card. Values are memoised by the
// cards, so asking again costs a look-up.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "rules/casino_dealer.h"
#include "rules/casino_shoe.h"

namespace twentyone::casino {

// The cards of a hand, and the one card held aside for the other hand of a
// split (0: none).
struct HeldCards {
    CardCounts cards{};
    int aside = 0;
};

struct HandTotal {
    int total = 0;  // the ace as 11 where that stays at 21 or under
    bool soft = false;
    int hard = 0;  // every ace as 1
};

HandTotal handTotal(const CardCounts& cards);

class HandValues {
public:
    HandValues(const CardCounts& shoe, const DealerDraws& dealer);

    double stand(const HeldCards& hand);
    double hit(const HeldCards& hand);
    double doubled(const HeldCards& hand);
    double bestOfHitAndStand(const HeldCards& hand);

    // The cards nobody has seen, and the chance of each as the next card.
    CardCounts unseen(const HeldCards& hand) const;
    std::array<double, rankCount> nextCards(const HeldCards& hand) const;
    int upCard() const { return dealer_.upCard(); }
    int holeIsNot() const { return dealer_.holeIsNot(); }

    // The most cards of a hand that the dealer's chances follow.
    static constexpr int followedCards = 7;

private:
    static std::uint64_t key(const HeldCards& hand);
    static HeldCards followed(HeldCards hand);
    const DealerFinals& finals(const HeldCards& hand);

    CardCounts shoe_;
    const DealerDraws& dealer_;
    std::unordered_map<std::uint64_t, DealerFinals> finals_;
    std::unordered_map<std::uint64_t, double> best_;
};

}  // namespace twentyone::casino
