#include "rules/hand_count.h"

#include "rules/hand_totals.h"

namespace twentyone {

Hand withCard(Hand hand, const Card& card) {
    hand.cardCount += 1;
    if (card.cardAce > 0) hand.aceCount += 1;
    hand.hardTotal += card.cardPoints;
    hand.softTotal = softTotalOf(hand.hardTotal, hand.aceCount);
    return hand;
}

Hand busted(Hand hand) {
    hand.bustTotal = hand.hardTotal;
    hand.hardTotal = 0;
    return hand;
}

bool isNatural(const Hand& hand) { return hand.softTotal == twentyOne && hand.cardCount == 2; }

}  // namespace twentyone
