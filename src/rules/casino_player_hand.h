// A hand of the casino game on the table: its cards, its bet and how it came
// to be (a split, split aces, a double, a surrender), and how its cards
// count.
#pragma once

#include <vector>

#include "rules/card.h"

namespace twentyone::casino {

struct CardsCount {
    int total = 0;      // one ace as 11 where that stays at 21 or under
    bool soft = false;  // an ace counts 11 in the total
    int hard = 0;       // every ace as 1
};

CardsCount countCards(const std::vector<Card>& cards);

struct CasinoHand {
    std::vector<Card> cards;
    float bet = 1;
    bool fromSplit = false;
    bool splitAces = false;
    bool doubled = false;
    bool surrendered = false;
};

int cardPoints(const Card& card);  // 1 for an ace
bool isPair(const CasinoHand& hand);
// Two cards making 21, not from a split: a split's 21 is only 21.
bool isNatural(const CasinoHand& hand);
bool isNaturalCards(const std::vector<Card>& cards);
bool isBust(const std::vector<Card>& cards);

}  // namespace twentyone::casino
