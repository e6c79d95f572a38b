// How the dealer's hand ends from one face-up card, for the cards left
// unseen: the chance of each final total 17 to 21, of a bust and of a
// natural. The dealer's draws form a fixed graph for a face-up card and a
// soft-17 rule: each state is the set of cards drawn so far (the order they
// came in changes neither the total nor the chance), so the graph is built
// once and then run for each set of unseen cards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/casino_shoe.h"

namespace twentyone::casino {

struct DealerFinals {
    static constexpr std::size_t bust = 5;
    static constexpr std::size_t natural = 6;
    std::array<double, 7> chance{};  // totals 17 to 21 (index 0 to 4), bust, natural

    double of(int total) const { return chance[static_cast<std::size_t>(total - 17)]; }
};

class DealerDraws {
public:
    // peeks: the dealer has looked under a ten or an ace and holds no
    // natural, so the finals are given that (and a natural has chance 0).
    DealerDraws(int upCard, bool hitsSoft17, bool peeks);

    // unseen: the shoe less every card seen, the face-up card included.
    DealerFinals finals(const CardCounts& unseen) const;

    int upCard() const { return upCard_; }
    // The rank the hole card is known not to be (0: none), for the player's
    // draws (casino_shoe.h).
    int holeIsNot() const { return holeIsNot_; }

private:
    struct State {
        std::array<std::uint8_t, rankCount> drawn{};
        int cardsDrawn = 0;
        // For each next rank: the next state's index, or for a final the
        // number of states plus the final's index in DealerFinals.
        std::array<std::uint16_t, rankCount> next{};
    };

    void build(bool hitsSoft17);

    int upCard_;
    int holeIsNot_;
    std::vector<State> states_;  // in order of cards drawn: a state comes after all that lead to it
    // The chance of reaching each state, worked out anew by each finals():
    // kept to spare an allocation per call, so one DealerDraws serves one
    // thread.
    mutable std::vector<double> reach_;
};

}  // namespace twentyone::casino
