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
        : rank_(rank), mostHands_(mayResplit ? mostHands : 2), holeIsNot_(values.holeIsNot()) {
        HeldCards start;
        countOf(start.cards, rank) = 1;
        start.aside = rank;
        unseen_ = values.unseen(start);
    }

    // open: hands still waiting for their second card; pairCardsOut and
    // otherCardsOut: the second cards those hands have drawn so far.
    HandCounts counts(int open, int hands, int pairCardsOut, int otherCardsOut) const {
        if (open == 0) return {};
        const double pairs = pairChance(pairCardsOut, otherCardsOut);
        HandCounts result;
        if (hands < mostHands_) {
            add(result, counts(open + 1, hands + 1, pairCardsOut + 1, otherCardsOut), pairs);
        } else {
            add(result, counts(open - 1, hands, pairCardsOut + 1, otherCardsOut), pairs);
            result.paired += pairs;
        }
        add(result, counts(open - 1, hands, pairCardsOut, otherCardsOut + 1), 1 - pairs);
        result.unpaired += 1 - pairs;
        return result;
    }

private:
    static void add(HandCounts& to, const HandCounts& from, double chance) {
        to.unpaired += chance * from.unpaired;
        to.paired += chance * from.paired;
    }

    // The chance that the next second card pairs the hand again. The other
    // cards out are of ranks not followed: as many of the rank the hole card
    // is known not to be are taken out as on average.
    double pairChance(int pairCardsOut, int otherCardsOut) const {
        const double total = cardTotal(unseen_);
        const double pairCards = countOf(unseen_, rank_);
        const double left = total - pairCardsOut - otherCardsOut;
        const double pairsLeft = std::max(0.0, pairCards - pairCardsOut);
        if (holeIsNot_ == 0) return pairsLeft / left;
        if (holeIsNot_ == rank_) return pairsLeft / (left - 1);
        const double excluded =
            countOf(unseen_, holeIsNot_) * (total - pairCards - otherCardsOut) / (total - pairCards);
        return pairsLeft / (left - 1) * (left - excluded - 1) / (left - excluded);
    }

    int rank_;
    int mostHands_;
    int holeIsNot_;
    CardCounts unseen_{};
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
    const HandCounts hands = SplitHands(values, rank, rules.splitHands, mayResplit).counts(2, 2, 0, 0);
    return hands.unpaired * unpaired + hands.paired * paired;
}

}  // namespace twentyone::casino
