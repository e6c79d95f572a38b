// Every two-card hand the player can be dealt against one face-up card,
// with its chance and the value of each play the rules allow for its own
// cards (see casino_strategy.h for the moment the values are taken at).
#pragma once

#include <vector>

#include "rules/casino_chart_entry.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

struct DealtHand {
    int first = 0;  // first <= second; 1 is the ace
    int second = 0;
    double chance = 0;         // of this face-up card and these two cards from the full shoe
    double dealerNatural = 0;  // the chance the dealer holds a natural, given the three cards
    // Where the decision comes after a peek, the dealer's natural has
    // already taken the bet; else it is in the values.
    bool decidedAfterPeek = false;
    PlayValues values;               // none for a natural
    double splitWithoutDoubles = 0;  // a pair's split were no double after it allowed

    bool natural() const { return first == 1 && second == 10; }
    bool pair() const { return first == second; }
    // The hand's chance of coming to the decision.
    double reachesDecision() const { return decidedAfterPeek ? chance * (1 - dealerNatural) : chance; }
    // What the hand returns per $1 from the deal on, playing this play.
    double dealValue(const CasinoRules& rules, Play play) const;
};

// A hand of three cards that make a hard 21, which no two cards make
// (hit: the player goes over).
struct HardTwentyOne {
    double chance = 0;
    double standValue = 0;
};

struct DealtHands {
    std::vector<DealtHand> twoCards;
    std::vector<HardTwentyOne> hardTwentyOnes;
};

DealtHands dealtHands(const CasinoRules& rules, int upCard);

}  // namespace twentyone::casino
