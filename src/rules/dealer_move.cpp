#include "rules/dealer_move.h"

#include "rules/hand_totals.h"

namespace twentyone {

namespace {

bool standsOn(float total) { return total >= dealerStandsFrom && total <= twentyOne; }

}  // namespace

DealerMove dealerMove(const Hand& dealer, bool playerHasNatural) {
    if (dealer.hardTotal > twentyOne) return DealerMove::bust;
    if (standsOn(dealer.hardTotal)) return DealerMove::standOnHard;
    if (standsOn(dealer.softTotal)) return DealerMove::standOnSoft;
    // Against the player's natural the dealer takes no card after the hole card.
    if (playerHasNatural && dealer.softTotal < twentyOne) return DealerMove::stopForNatural;
    return DealerMove::draw;
}

}  // namespace twentyone
