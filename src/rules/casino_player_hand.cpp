#include "rules/casino_player_hand.h"

namespace twentyone::casino {

int cardPoints(const Card& card) { return static_cast<int>(card.cardPoints); }

CardsCount countCards(const std::vector<Card>& cards) {
    CardsCount count;
    bool ace = false;
    for (const Card& card : cards) {
        count.hard += cardPoints(card);
        ace = ace || card.cardAce != 0;
    }
    count.soft = ace && count.hard + 10 <= 21;
    count.total = count.soft ? count.hard + 10 : count.hard;
    return count;
}

bool isPair(const CasinoHand& hand) {
    return hand.cards.size() == 2 && cardPoints(hand.cards[0]) == cardPoints(hand.cards[1]);
}

bool isNaturalCards(const std::vector<Card>& cards) {
    return cards.size() == 2 && countCards(cards).total == 21;
}

bool isNatural(const CasinoHand& hand) { return !hand.fromSplit && isNaturalCards(hand.cards); }

bool isBust(const std::vector<Card>& cards) { return countCards(cards).total > 21; }

}  // namespace twentyone::casino
