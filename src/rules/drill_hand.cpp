#include "rules/drill_hand.h"

#include "rules/card_draw.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"
#include "rules/supply.h"

namespace twentyone {

namespace {

constexpr int cardsBeforeADecision = 2;
// Far more than any row of the charts needs; it bounds the search for a
// row that no hand reaches.
constexpr int mostCardsLookedAt = 4;

Card cardOfPoints(int points) {
    Card card;
    card.cardPoints = static_cast<float>(points);
    card.cardAce = points == acePoints ? 1 : 0;
    return card;
}

struct OpenHand {
    std::vector<int> points;
    Hand hand;
    double chance = 1;
};

// Each hand one card longer, left out those that the game ends or that
// asked for no decision on the way there.
std::vector<OpenHand> longer(const std::vector<OpenHand>& hands) {
    std::vector<OpenHand> next;
    for (const OpenHand& open : hands) {
        for (const int points : supplyPoints) {
            OpenHand grown = open;
            grown.points.push_back(points);
            grown.hand = withCard(open.hand, cardOfPoints(points));
            grown.chance *= chanceOfPoints(points);
            if (grown.hand.hardTotal > twentyOne || isNatural(grown.hand)) continue;
            next.push_back(grown);
        }
    }
    return next;
}

bool makes(const Hand& hand, bool soft, int total) {
    return softTotalCounts(hand) == soft && static_cast<int>(countedTotal(hand)) == total;
}

}  // namespace

std::vector<CellHand> handsThatMake(bool soft, int total) {
    std::vector<OpenHand> open{OpenHand{}};
    for (int cards = 1; cards <= mostCardsLookedAt; ++cards) {
        open = longer(open);
        if (cards < cardsBeforeADecision) continue;
        std::vector<CellHand> found;
        double sum = 0;
        for (const OpenHand& hand : open) {
            if (!makes(hand.hand, soft, total)) continue;
            found.push_back({hand.points, hand.chance});
            sum += hand.chance;
        }
        for (CellHand& hand : found) hand.chance /= sum;
        if (!found.empty()) return found;
    }
    return {};
}

OpeningCards openingCardsFor(const ChartCell& cell, RandomState& random) {
    const std::vector<CellHand> hands = handsThatMake(cell.soft, cell.total);
    const double unit = randomUnit(random);
    std::size_t chosen = hands.size() - 1;  // the sum may fall short of 1 by a rounding
    double below = 0;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        below += hands[i].chance;
        if (unit < below) {
            chosen = i;
            break;
        }
    }
    OpeningCards cards;
    cards.dealerFaceUp = drawCardOfPoints(random, cell.dealerCard);
    for (const int points : hands[chosen].points) cards.player.push_back(drawCardOfPoints(random, points));
    return cards;
}

}  // namespace twentyone
