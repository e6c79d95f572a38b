// The value of splitting a pair, per $1 of the first bet, every hand's bet
// counted: each hand starts with one card of the pair, the other held aside
// for the other hand, and is then played at its best for those cards (one
// card only and standing on split aces unless they may be hit; a double
// only where doubles after a split are allowed). A hand whose second card
// pairs it again is split again while the rules allow another hand; the
// chance of that follows how many second cards are out and how many of them
// paired a hand, while the ranks of the others, and the cards the earlier
// hands drew after them, are not followed.
#pragma once

#include "rules/casino_hand_values.h"
#include "rules/casino_rules.h"

namespace twentyone::casino {

double splitValue(HandValues& values, const CasinoRules& rules, int rank, bool doublesAfterSplit);

}  // namespace twentyone::casino
