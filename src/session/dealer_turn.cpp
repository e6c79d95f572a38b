#include "session/dealer_turn.h"

#include "rules/dealer_move.h"
#include "rules/hand_count.h"
#include "screens/card_pictures.h"
#include "screens/table_screen.h"
#include "session/deal_card.h"

namespace twentyone {

namespace {

constexpr int holeCardPlace = 1;  // the hole card lies where the second card will

void dealDealerCard(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds) {
    dealCard(console, hand.dealer, hand.tablePictures, dealerPicturesRow, random, pauseSeconds);
}

}  // namespace

// The single card's soft total stays its hard total, so an ace shows as 1
// with the soft 11 beside it.
void dealDealerOpening(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds) {
    if (hand.openingCards) {
        dealCard(console, hand.dealer, hand.tablePictures, dealerPicturesRow, hand.openingCards->dealerFaceUp,
                 pauseSeconds);
    } else {
        dealDealerCard(console, hand, random, pauseSeconds);
    }
    hand.dealer.softTotal = hand.dealer.hardTotal;
    showTotals(console, hand.dealer, hand.player);
    drawHoleCard(console, hand.tablePictures, dealerPicturesRow, cardColumn(holeCardPlace), pauseSeconds);
}

void playDealerHand(Console& console, HandRecord& hand, RandomState& random, float pauseSeconds) {
    for (;;) {
        dealDealerCard(console, hand, random, pauseSeconds);
        showTotals(console, hand.dealer, hand.player);
        const DealerMove move = dealerMove(hand.dealer, hand.playerNatural);
        if (move == DealerMove::bust) hand.dealer = busted(hand.dealer);
        if (move != DealerMove::draw) return;
    }
}

}  // namespace twentyone
