#include "rules/casino_dealt_hands.h"

#include "rules/casino_dealer.h"
#include "rules/casino_hand_values.h"
#include "rules/casino_split.h"

namespace twentyone::casino {

namespace {

constexpr double surrenderValue = -0.5;

// The chance of drawing these cards, in any order, from the unseen cards.
double drawChance(CardCounts unseen, const std::vector<int>& ranks) {
    double chance = 1;
    int left = cardTotal(unseen);
    for (const int rank : ranks) {
        chance *= static_cast<double>(countOf(unseen, rank)) / left;
        --countOf(unseen, rank);
        --left;
    }
    int orders = 1;  // the orders of the ranks, as distinct sequences
    if (ranks.size() == 2) orders = ranks[0] == ranks[1] ? 1 : 2;
    if (ranks.size() == 3) {
        const bool allSame = ranks[0] == ranks[1] && ranks[1] == ranks[2];
        const bool twoSame = ranks[0] == ranks[1] || ranks[1] == ranks[2] || ranks[0] == ranks[2];
        orders = allSame ? 1 : (twoSame ? 3 : 6);
    }
    return chance * orders;
}

PlayValues playValues(HandValues& values, const CasinoRules& rules, const HeldCards& hand, bool pair) {
    PlayValues plays;
    plays.set(Play::stand, values.stand(hand));
    plays.set(Play::hit, values.hit(hand));
    const HandTotal total = handTotal(hand.cards);
    if (mayDouble(rules, total.total, total.soft)) plays.set(Play::doubleDown, values.doubled(hand));
    if (pair) {
        int rank = 1;
        while (countOf(hand.cards, rank) != 2) ++rank;
        plays.set(Play::split, splitValue(values, rules, rank, rules.doubleAfterSplit));
    }
    if (rules.surrender != Surrender::none) plays.set(Play::surrender, surrenderValue);
    return plays;
}

// Early surrender comes before the peek: the other plays' values then take
// the dealer's natural in, which loses the first bet only.
void beforeThePeek(PlayValues& plays, double dealerNatural) {
    for (const Play play : allPlays) {
        if (play == Play::surrender || !plays.allows(play)) continue;
        plays.set(play, -dealerNatural + (1 - dealerNatural) * plays.of(play));
    }
}

}  // namespace

double DealtHand::dealValue(const CasinoRules& rules, Play play) const {
    if (natural()) return (1 - dealerNatural) * naturalWin(rules.naturalPays);
    if (decidedAfterPeek) return -dealerNatural + (1 - dealerNatural) * values.of(play);
    return values.of(play);
}

DealtHands dealtHands(const CasinoRules& rules, int upCard) {
    const CardCounts shoe = fullShoe(rules.decks);
    const DealerDraws dealer(upCard, rules.dealerHitsSoft17, rules.dealerPeeks);
    HandValues values(shoe, dealer);
    const double upChance = static_cast<double>(countOf(shoe, upCard)) / cardTotal(shoe);
    const CardCounts afterUp = values.unseen({});
    const int partner = naturalPartner(upCard);
    const bool peeked = rules.dealerPeeks && partner != 0;

    DealtHands hands;
    for (int first = 1; first <= rankCount; ++first) {
        for (int second = first; second <= rankCount; ++second) {
            DealtHand hand;
            hand.first = first;
            hand.second = second;
            hand.chance = upChance * drawChance(afterUp, {first, second});
            HeldCards held;
            ++countOf(held.cards, first);
            ++countOf(held.cards, second);
            const CardCounts unseen = values.unseen(held);
            if (partner != 0)
                hand.dealerNatural = static_cast<double>(countOf(unseen, partner)) / cardTotal(unseen);
            hand.decidedAfterPeek = peeked && rules.surrender != Surrender::early;
            if (!hand.natural()) {
                hand.values = playValues(values, rules, held, hand.pair());
                hand.splitWithoutDoubles = hand.values.of(Play::split);
                if (hand.pair() && rules.doubleAfterSplit)
                    hand.splitWithoutDoubles = splitValue(values, rules, first, false);
                if (peeked && !hand.decidedAfterPeek) {
                    beforeThePeek(hand.values, hand.dealerNatural);
                    hand.splitWithoutDoubles =
                        -hand.dealerNatural + (1 - hand.dealerNatural) * hand.splitWithoutDoubles;
                }
            }
            hands.twoCards.push_back(hand);
        }
    }
    for (int a = 1; a <= rankCount; ++a) {
        for (int b = a; b <= rankCount; ++b) {
            const int c = 21 - a - b;
            if (c < b || c > rankCount) continue;
            HeldCards held;
            for (const int rank : {a, b, c}) ++countOf(held.cards, rank);
            if (handTotal(held.cards).soft) continue;
            double stand = values.stand(held);
            if (peeked && rules.surrender == Surrender::early) {
                const CardCounts unseen = values.unseen(held);
                const double natural = static_cast<double>(countOf(unseen, partner)) / cardTotal(unseen);
                stand = -natural + (1 - natural) * stand;
            }
            hands.hardTwentyOnes.push_back({upChance * drawChance(afterUp, {a, b, c}), stand});
        }
    }
    return hands;
}

}  // namespace twentyone::casino
