// The shoe the casino game deals from: every card of the rules' decks in the
// order of a shuffle, the place of the next card and the cut card. Once the
// cut card has come out the shoe is shuffled anew before the next hand.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/random.h"
#include "rules/card.h"

namespace twentyone::casino {

struct CardShoe {
    std::vector<Card> cards;
    std::size_t next = 0;       // the next card to deal
    std::size_t cutCard = 0;    // the place of the cut card
    std::size_t handStart = 0;  // the first card of the hand on the table
};

// The cards behind the cut card: a quarter of the shoe, and never fewer
// than 15, so that one deck still deals a hand or two past it.
std::size_t cardsBehindCut(std::size_t shoeSize);

// All 52 cards of each deck, shuffled from the generator.
CardShoe shuffledShoe(int decks, RandomState& random);

// The cards in the order given: a scripted deal.
CardShoe stackedShoe(std::vector<Card> cards, std::size_t cutCard);

bool cutCardReached(const CardShoe& shoe);
std::size_t cardsLeft(const CardShoe& shoe);

// The next card. A shoe that runs out in the middle of a hand shuffles the
// cards of the hands before it (never those on the table) and deals on.
Card dealFrom(CardShoe& shoe, RandomState& random);

// A card by its name ("2" ... "10", "Jack", "Queen", "King", "Ace") in a
// suit from 0 (hearts) to 3 (spades).
Card cardNamed(std::string_view name, int suit = 3);

}  // namespace twentyone::casino
