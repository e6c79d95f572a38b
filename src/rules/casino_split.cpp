#include "rules/casino_split.h"

#include <algorithm>

namespace twentyone::casino {

namespace {

// The expected number of hands that end with a second card other than the
// pair's, and with the pair's again when no further split is allowed.
struct HandCounts {
    double unpaired = 0;
    double paired = 0;
};

class SplitHands {
public:
    SplitHands(const HandValues& values, int rank, int mostHands, bool mayResplit)
        : values_(values), rank_(rank), mostHands_(mayResplit ? mostHands : 2) {}

    // open: hands still waiting for their second card; pairCardsOut: the pair
    // cards those hands have drawn so far.
    HandCounts counts(int open, int hands, int pairCardsOut) const {
        if (open == 0) return {};
        const double pairs = pairChance(pairCardsOut);
        HandCounts result;
        if (hands < mostHands_) {
            add(result, counts(open + 1, hands + 1, pairCardsOut + 1), pairs);
        } else {
            add(result, counts(open - 1, hands, pairCardsOut + 1), pairs);
            result.paired += pairs;
        }
        add(result, counts(open - 1, hands, pairCardsOut), 1 - pairs);
        result.unpaired += 1 - pairs;
        return result;
    }

private:
    static void add(HandCounts& to, const HandCounts& from, double chance) {
        to.unpaired += chance * from.unpaired;
        to.paired += chance * from.paired;
    }

    double pairChance(int pairCardsOut) const {
        HeldCards start;
        countOf(start.cards, rank_) = 1;
        start.aside = rank_;
        CardCounts unseen = values_.unseen(start);
        countOf(unseen, rank_) = std::max(0, countOf(unseen, rank_) - pairCardsOut);
        return nextCardChances(unseen, values_.holeIsNot())[static_cast<std::size_t>(rank_ - 1)];
    }

    const HandValues& values_;
    int rank_;
    int mostHands_;
};

// One hand of the split with its second card, played at its best.
double splitHandValue(HandValues& values, const CasinoRules& rules, const HeldCards& hand,
                      bool doublesAfterSplit) {
    const bool aces = hand.aside == aceRank;
    if (aces && !rules.hitSplitAces) return values.stand(hand);
    double value = values.bestOfHitAndStand(hand);
    const HandTotal total = handTotal(hand.cards);
    if (doublesAfterSplit && mayDouble(rules, total.total, total.soft))
        value = std::max(value, values.doubled(hand));
    return value;
}

}  // namespace

double splitValue(HandValues& values, const CasinoRules& rules, int rank, bool doublesAfterSplit) {
    HeldCards start;
    countOf(start.cards, rank) = 1;
    start.aside = rank;
    const auto chances = values.nextCards(start);
    const double pairChance = chances[static_cast<std::size_t>(rank - 1)];

    double unpaired = 0;
    for (int second = 1; second <= rankCount; ++second) {
        const double chance = chances[static_cast<std::size_t>(second - 1)];
        if (second == rank || chance == 0) continue;
        HeldCards hand = start;
        ++countOf(hand.cards, second);
        unpaired += chance * splitHandValue(values, rules, hand, doublesAfterSplit);
    }
    unpaired /= 1 - pairChance;
    HeldCards pair = start;
    ++countOf(pair.cards, rank);
    const double paired = pairChance > 0 ? splitHandValue(values, rules, pair, doublesAfterSplit) : 0;

    const bool mayResplit = rank != aceRank || rules.resplitAces;
    const HandCounts hands = SplitHands(values, rank, rules.splitHands, mayResplit).counts(2, 2, 0);
    return hands.unpaired * unpaired + hands.paired * paired;
}

}  // namespace twentyone::casino
