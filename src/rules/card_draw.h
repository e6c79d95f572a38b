// The card draw. There is no deck: every card comes independently from an
// endless supply in which each rank and each suit is equally likely.
//
// A card is not computed from a random number but cut out of the number's
// text as the screen writes it: the rank is characters 5 and 6 of the text
// (the third and fourth decimals, " .1207" gives "07"), the suit character 6
// (the fourth decimal). The pieces are compared as text, so a piece that
// holds the "E" of an exponent form fails the range test like any other
// outsider, and a number whose text gives no acceptable piece is thrown away
// for the next one.
#pragma once

#include <string_view>

#include "console/random.h"
#include "rules/card.h"

namespace twentyone {

// Draws a new card: rank first, then its suit from a random number of its
// own.
Card drawCard(RandomState& random);

// A card of the given points (1 for an ace), its rank and suit picked as
// drawCard picks them, so each ten-valued rank is as likely as the others.
Card drawCardOfPoints(RandomState& random, int points);

// Sets the suit fields of the card only.
void drawSuit(RandomState& random, Card& card);

struct CardRank {
    std::string_view piece;  // the two characters cut from the text
    std::string_view cardName;
    float cardPoints = 0;
    float cardAce = 0;
};

struct CardSuit {
    char piece = 0;  // the character cut from the text
    char suitGlyph = 0;
    float suitColour = 0;
};

// The rank or suit that a number's text gives, or nullptr when the number is
// thrown away.
const CardRank* rankOfText(std::string_view text);
const CardSuit* suitOfText(std::string_view text);

}  // namespace twentyone
