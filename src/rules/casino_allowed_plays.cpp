#include "rules/casino_allowed_plays.h"

#include <algorithm>

namespace twentyone::casino {

namespace {

bool maySplit(const CasinoRules& rules, const CasinoHand& hand, int handsOnTable) {
    if (!isPair(hand) || handsOnTable >= rules.splitHands) return false;
    return !hand.splitAces || rules.resplitAces;
}

bool mayHit(const CasinoRules& rules, const CasinoHand& hand) {
    return !hand.splitAces || rules.hitSplitAces;
}

bool mayDoubleNow(const CasinoRules& rules, const CasinoHand& hand) {
    if (hand.cards.size() != 2 || !mayHit(rules, hand)) return false;
    if (hand.fromSplit && !rules.doubleAfterSplit) return false;
    const CardsCount count = countCards(hand.cards);
    return mayDouble(rules, count.total, count.soft);
}

// Surrender gives up the first hand only, on its first two cards.
bool maySurrender(const CasinoRules& rules, const CasinoHand& hand, int handsOnTable) {
    return rules.surrender != Surrender::none && hand.cards.size() == 2 && !hand.fromSplit &&
           handsOnTable == 1;
}

}  // namespace

PlaySet allowedPlays(const CasinoRules& rules, const CasinoHand& hand, int handsOnTable) {
    PlaySet plays{};
    if (hand.cards.size() < 2 || countCards(hand.cards).total >= 21 || hand.doubled || hand.surrendered)
        return plays;
    const bool split = maySplit(rules, hand, handsOnTable);
    const bool hit = mayHit(rules, hand);
    if (!hit && !split) return plays;
    plays[static_cast<std::size_t>(Play::stand)] = true;
    plays[static_cast<std::size_t>(Play::hit)] = hit;
    plays[static_cast<std::size_t>(Play::doubleDown)] = mayDoubleNow(rules, hand);
    plays[static_cast<std::size_t>(Play::split)] = split;
    plays[static_cast<std::size_t>(Play::surrender)] = maySurrender(rules, hand, handsOnTable);
    return plays;
}

bool takesDecision(const PlaySet& plays) {
    return std::ranges::any_of(plays, [](bool p) { return p; });
}

}  // namespace twentyone::casino
