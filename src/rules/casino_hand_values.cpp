#include "rules/casino_hand_values.h"

#include <algorithm>

namespace twentyone::casino {

namespace {

constexpr int twentyOne = 21;
constexpr int softBonus = 10;
constexpr double lost = -1;

// The seen cards: the hand's and the card held aside.
CardCounts seenCards(const HeldCards& hand) {
    return hand.aside == 0 ? hand.cards : withCard(hand.cards, hand.aside);
}

HeldCards plus(HeldCards hand, int rank) {
    ++countOf(hand.cards, rank);
    return hand;
}

}  // namespace

HandTotal handTotal(const CardCounts& cards) {
    HandTotal total;
    for (int rank = 1; rank <= rankCount; ++rank) total.hard += rank * countOf(cards, rank);
    total.soft = countOf(cards, aceRank) > 0 && total.hard + softBonus <= twentyOne;
    total.total = total.soft ? total.hard + softBonus : total.hard;
    return total;
}

HandValues::HandValues(const CardCounts& shoe, const DealerDraws& dealer)
    : shoe_(withoutCards(shoe, withCard(CardCounts{}, dealer.upCard()))), dealer_(dealer) {}

std::uint64_t HandValues::key(const HeldCards& hand) {
    return (cardsKey(hand.cards) << 4) | static_cast<std::uint64_t>(hand.aside);
}

CardCounts HandValues::unseen(const HeldCards& hand) const { return withoutCards(shoe_, seenCards(hand)); }

std::array<double, rankCount> HandValues::nextCards(const HeldCards& hand) const {
    return nextCardChances(unseen(hand), dealer_.holeIsNot());
}

// The cards of the hand that the dealer's chances follow: all of them up to
// followedCards, else that many of the lowest. Hands of more cards are many
// (most ways of making 21 take seven cards or more) but rare: the cards
// left out change no value of a two-card hand by as much as 1e-6, and
// following them would take a third more time.
HeldCards HandValues::followed(HeldCards hand) {
    int extra = cardTotal(hand.cards) - followedCards;
    for (int rank = tenRank; extra > 0; --rank) {
        const int taken = std::min(extra, countOf(hand.cards, rank));
        countOf(hand.cards, rank) -= taken;
        extra -= taken;
    }
    return hand;
}

const DealerFinals& HandValues::finals(const HeldCards& hand) {
    // Hands with the same seen cards share the dealer's finals, whichever of
    // them is held aside.
    const HeldCards seen = followed(hand);
    const std::uint64_t seenKey = cardsKey(seenCards(seen));
    const auto found = finals_.find(seenKey);
    if (found != finals_.end()) return found->second;
    return finals_.emplace(seenKey, dealer_.finals(unseen(seen))).first->second;
}

double HandValues::stand(const HeldCards& hand) {
    const int total = handTotal(hand.cards).total;
    if (total > twentyOne) return lost;
    const DealerFinals& dealer = finals(hand);
    double value = dealer.chance[DealerFinals::bust] - dealer.chance[DealerFinals::natural];
    for (int dealerTotal = 17; dealerTotal <= twentyOne; ++dealerTotal) {
        if (dealerTotal < total) value += dealer.of(dealerTotal);
        if (dealerTotal > total) value -= dealer.of(dealerTotal);
    }
    return value;
}

double HandValues::hit(const HeldCards& hand) {
    const auto chances = nextCards(hand);
    const int hard = handTotal(hand.cards).hard;
    double value = 0;
    for (int rank = 1; rank <= rankCount; ++rank) {
        const double chance = chances[static_cast<std::size_t>(rank - 1)];
        if (chance == 0) continue;
        value += chance * (hard + rank > twentyOne ? lost : bestOfHitAndStand(plus(hand, rank)));
    }
    return value;
}

double HandValues::doubled(const HeldCards& hand) {
    const auto chances = nextCards(hand);
    double value = 0;
    for (int rank = 1; rank <= rankCount; ++rank) {
        const double chance = chances[static_cast<std::size_t>(rank - 1)];
        if (chance != 0) value += chance * stand(plus(hand, rank));
    }
    return 2 * value;
}

double HandValues::bestOfHitAndStand(const HeldCards& hand) {
    const std::uint64_t handKey = key(hand);
    const auto found = best_.find(handKey);
    if (found != best_.end()) return found->second;
    // A hard 21 goes over with any card. A total of 11 or less cannot go
    // over, and standing on it wins only on the dealer's bust: hitting and
    // then standing wins then too, and more, and the card drawn leaves the
    // dealer's chance of a bust as it was on average, so hitting is never
    // worse and standing is not worked out.
    const HandTotal total = handTotal(hand.cards);
    const double value = total.hard >= twentyOne ? stand(hand)
                         : total.total <= 11     ? hit(hand)
                                                 : std::max(stand(hand), hit(hand));
    best_.emplace(handKey, value);
    return value;
}

}  // namespace twentyone::casino
