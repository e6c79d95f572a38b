#include "rules/correct_choice.h"

#include "rules/card.h"
#include "rules/hand_totals.h"

namespace twentyone {

namespace {

Choice softRule(float softTotal, float dealerCard) {
    if (softTotal < 18) return Choice::hit;
    if (softTotal == 18 && (dealerCard == 9 || dealerCard == 10)) return Choice::hit;
    return Choice::stand;
}

// The tests run in this order; the first that holds decides.
Choice hardRule(float hardTotal, float dealerCard) {
    if (hardTotal < 12) return Choice::hit;
    if (hardTotal > 16) return Choice::stand;
    if (hardTotal == 12 && dealerCard <= 3) return Choice::hit;
    if (dealerCard >= 7) return Choice::hit;
    if (dealerCard == acePoints) return Choice::hit;
    return Choice::stand;
}

}  // namespace

Choice findCorrectChoice(const Hand& player, float dealerCard) {
    return softTotalCounts(player) ? softRule(player.softTotal, dealerCard)
                                   : hardRule(player.hardTotal, dealerCard);
}

}  // namespace twentyone
