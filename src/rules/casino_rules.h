// A casino's rules of blackjack, as the casino game and its computed
// strategy take them: the shoe, the dealer's play, what the player may do
// and what a natural pays. A plain value; rules_list.h reads it from text.
#pragma once

#include <string>

namespace twentyone::casino {

enum class Surrender { none, late, early };                 // late: after the dealer's peek; early: before it
enum class DoubleOn { anyTwo, nineToEleven, tenToEleven };  // two-card hard totals 9-11 or 10-11
enum class NaturalPays { threeToTwo, sixToFive, evenMoney };

// The defaults are the most common shoe game: six decks, the dealer stands
// on soft 17, a double after a split, no surrender, the dealer peeks under a
// ten or an ace, a natural pays 3:2, a double on any two cards, splits to
// four hands, split aces take one card each and are not split again.
struct CasinoRules {
    int decks = 6;
    bool dealerHitsSoft17 = false;
    bool doubleAfterSplit = true;
    Surrender surrender = Surrender::none;
    // false: no hole card until the players are done (the European game),
    // and a dealer's natural then takes every bet on the table, doubles and
    // splits included.
    bool dealerPeeks = true;
    NaturalPays naturalPays = NaturalPays::threeToTwo;
    DoubleOn doubleOn = DoubleOn::anyTwo;
    int splitHands = 4;  // the most hands splits may make, 2 to 4
    bool resplitAces = false;
    bool hitSplitAces = false;

    bool operator==(const CasinoRules&) const = default;
};

// What a natural wins per $1: 1.5, 1.2 or 1.
double naturalWin(NaturalPays pays);

// Whether a two-card hard or soft total may be doubled.
bool mayDouble(const CasinoRules& rules, int total, bool soft);

// The rules in words on one line: "6 decks, dealer stands on soft 17,
// double after split, no surrender, peek, natural pays 3:2, ...".
std::string rulesDescription(const CasinoRules& rules);

// The rules as the items of --rules that give them, every rule named:
// "6d,s17,das,nosurrender,peek,bj=3:2,split4".
std::string rulesItems(const CasinoRules& rules);

}  // namespace twentyone::casino
