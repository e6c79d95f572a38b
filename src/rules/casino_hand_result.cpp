#include "rules/casino_hand_result.h"

#include "rules/casino_shoe.h"

namespace twentyone::casino {

HandSettlement settleHand(const CasinoRules& rules, const CasinoHand& hand, const std::vector<Card>& dealer) {
    if (hand.surrendered) return {HandResult::surrendered, -hand.bet / 2};
    const bool dealerNatural = isNaturalCards(dealer);
    if (isNatural(hand)) {
        if (dealerNatural) return {HandResult::push, 0};
        return {HandResult::natural, hand.bet * static_cast<float>(naturalWin(rules.naturalPays))};
    }
    if (dealerNatural) return {HandResult::lose, -hand.bet};
    const int player = countCards(hand.cards).total;
    if (player > 21) return {HandResult::busted, -hand.bet};
    const int house = countCards(dealer).total;
    if (house > 21 || player > house) return {HandResult::win, hand.bet};
    if (player < house) return {HandResult::lose, -hand.bet};
    return {HandResult::push, 0};
}

float insuranceChange(bool dealerNatural) { return dealerNatural ? 2 * insuranceStake : -insuranceStake; }

double insuranceValue(const CasinoRules& rules, const std::vector<Card>& playerCards) {
    CardCounts unseen = fullShoe(rules.decks);
    countOf(unseen, aceRank) -= 1;
    for (const Card& card : playerCards) countOf(unseen, cardPoints(card)) -= 1;
    const double tens = countOf(unseen, tenRank) / static_cast<double>(cardTotal(unseen));
    return insuranceStake * (2 * tens - (1 - tens));
}

}  // namespace twentyone::casino
