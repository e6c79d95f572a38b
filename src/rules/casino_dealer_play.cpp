#include "rules/casino_dealer_play.h"

#include "rules/casino_player_hand.h"

namespace twentyone::casino {

bool dealerDraws(const CasinoRules& rules, const std::vector<Card>& dealer) {
    const CardsCount count = countCards(dealer);
    return count.total < 17 || (count.total == 17 && count.soft && rules.dealerHitsSoft17);
}

}  // namespace twentyone::casino
