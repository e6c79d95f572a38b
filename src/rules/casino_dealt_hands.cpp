#include "rules/casino_dealt_hands.h"

#include <initializer_list>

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

namespace {

// What the cards of one face-up card share: the hands' values, the chance
// of the face-up card, and whether the plays are valued before a peek.
class Column {
public:
    Column(const CasinoRules& rules, int upCard)
        : rules_(rules),
          dealer_(upCard, rules.dealerHitsSoft17, rules.dealerPeeks),
          values_(fullShoe(rules.decks), dealer_),
          upChance_(static_cast<double>(countOf(fullShoe(rules.decks), upCard)) /
                    cardTotal(fullShoe(rules.decks))),
          partner_(naturalPartner(upCard)),
          peeked_(rules.dealerPeeks && partner_ != 0) {}

    DealtHand twoCards(int first, int second) {
        DealtHand hand;
        hand.first = first;
        hand.second = second;
        hand.chance = upChance_ * drawChance(values_.unseen({}), {first, second});
        const HeldCards held{cardsOf({first, second}), 0};
        hand.dealerNatural = dealerNatural(held);
        hand.decidedAfterPeek = peeked_ && rules_.surrender != Surrender::early;
        if (hand.natural()) return hand;
        hand.values = playValues(values_, rules_, held, hand.pair());
        hand.splitWithoutDoubles = hand.values.of(Play::split);
        if (hand.pair() && rules_.doubleAfterSplit)
            hand.splitWithoutDoubles = splitValue(values_, rules_, first, false);
        if (beforeAPeek()) {
            beforeThePeek(hand.values, hand.dealerNatural);
            hand.splitWithoutDoubles =
                -hand.dealerNatural + (1 - hand.dealerNatural) * hand.splitWithoutDoubles;
        }
        return hand;
    }

    // The hands of three cards that make a hard 21.
    std::vector<HardTwentyOne> hardTwentyOnes() {
        std::vector<HardTwentyOne> hands;
        for (int a = 1; a <= rankCount; ++a) {
            for (int b = a; b <= rankCount; ++b) {
                const int c = 21 - a - b;
                if (c < b || c > rankCount) continue;
                const HeldCards held{cardsOf({a, b, c}), 0};
                if (handTotal(held.cards).soft) continue;
                double stand = values_.stand(held);
                if (beforeAPeek()) stand = -dealerNatural(held) + (1 - dealerNatural(held)) * stand;
                hands.push_back({upChance_ * drawChance(values_.unseen({}), {a, b, c}), stand});
            }
        }
        return hands;
    }

private:
    static CardCounts cardsOf(std::initializer_list<int> ranks) {
        CardCounts cards{};
        for (const int rank : ranks) ++countOf(cards, rank);
        return cards;
    }

    double dealerNatural(const HeldCards& held) const {
        if (partner_ == 0) return 0;
        const CardCounts unseen = values_.unseen(held);
        return static_cast<double>(countOf(unseen, partner_)) / cardTotal(unseen);
    }

    // Early surrender is decided before the dealer looks.
    bool beforeAPeek() const { return peeked_ && rules_.surrender == Surrender::early; }

    const CasinoRules& rules_;
    const DealerDraws dealer_;
    HandValues values_;
    double upChance_;
    int partner_;
    bool peeked_;
};

}  // namespace

DealtHands dealtHands(const CasinoRules& rules, int upCard) {
    Column column(rules, upCard);
    DealtHands hands;
    for (int first = 1; first <= rankCount; ++first) {
        for (int second = first; second <= rankCount; ++second)
            hands.twoCards.push_back(column.twoCards(first, second));
    }
    hands.hardTwentyOnes = column.hardTwentyOnes();
    return hands;
}

}  // namespace twentyone::casino
