// The end of one hand of the casino game as a rule: its result against the
// dealer's final cards and what it wins or loses, doubles and the natural's
// payout included; and the insurance bet's.
#pragma once

#include <vector>

#include "rules/casino_player_hand.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

enum class HandResult { win, lose, push, natural, busted, surrendered };

struct HandSettlement {
    HandResult result = HandResult::push;
    float change = 0;  // to the bankroll
};

// The dealer's cards as they ended. A dealer's natural takes the hand's
// whole bet (where the dealer peeks, no double or split came before it) and
// ties with the player's own natural.
HandSettlement settleHand(const CasinoRules& rules, const CasinoHand& hand, const std::vector<Card>& dealer);

// Insurance is half the bet and pays 2 to 1 against the dealer's natural.
inline constexpr float insuranceStake = 0.5F;
float insuranceChange(bool dealerNatural);

// What insurance returns per $1 of the hand's bet, with the face-up ace and
// the player's cards out of a full shoe: below 0 unless more than a third of
// the unseen cards are tens.
double insuranceValue(const CasinoRules& rules, const std::vector<Card>& playerCards);

}  // namespace twentyone::casino
