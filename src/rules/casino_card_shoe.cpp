#include "rules/casino_card_shoe.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "console/colours.h"
#include "console/cp437.h"

namespace twentyone::casino {

namespace {

constexpr std::array<std::string_view, 13> rankNames = {"2", "3",  "4",    "5",     "6",    "7",  "8",
                                                        "9", "10", "Jack", "Queen", "King", "Ace"};
constexpr int cardsPerDeck = 52;
constexpr std::size_t fewestBehindCut = 15;

int pointsOf(std::string_view name) {
    if (name == "Ace") return acePoints;
    if (name.size() > 2) return 10;
    return std::stoi(std::string(name));
}

// Fisher and Yates: each order of the cards as likely as any other.
void shuffle(std::vector<Card>& cards, RandomState& random) {
    for (std::size_t i = cards.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(randomUnit(random) * static_cast<float>(i));
        std::swap(cards[i - 1], cards[std::min(j, i - 1)]);
    }
}

}  // namespace

Card cardNamed(std::string_view name, int suit) {
    if (std::find(rankNames.begin(), rankNames.end(), name) == rankNames.end())
        throw std::invalid_argument("no card named " + std::string(name));
    static const std::array<std::string_view, 4> glyphs = {"♥"_cp, "♦"_cp, "♣"_cp, "♠"_cp};
    const auto s = static_cast<std::size_t>(std::clamp(suit, 0, 3));
    Card card;
    card.cardName = Text(name);
    card.cardPoints = static_cast<float>(pointsOf(name));
    card.cardAce = name == "Ace" ? 1 : 0;
    card.suitGlyph = Text(glyphs[s]);
    card.suitColour = s < 2 ? colour::red : colour::black;
    return card;
}

std::size_t cardsBehindCut(std::size_t shoeSize) { return std::max(shoeSize / 4, fewestBehindCut); }

CardShoe shuffledShoe(int decks, RandomState& random) {
    CardShoe shoe;
    shoe.cards.reserve(static_cast<std::size_t>(decks * cardsPerDeck));
    for (int deck = 0; deck < decks; ++deck)
        for (int suit = 0; suit < 4; ++suit)
            for (std::string_view name : rankNames) shoe.cards.push_back(cardNamed(name, suit));
    shuffle(shoe.cards, random);
    shoe.cutCard = shoe.cards.size() - std::min(shoe.cards.size(), cardsBehindCut(shoe.cards.size()));
    return shoe;
}

CardShoe stackedShoe(std::vector<Card> cards, std::size_t cutCard) {
    CardShoe shoe;
    shoe.cards = std::move(cards);
    shoe.cutCard = std::min(cutCard, shoe.cards.size());
    return shoe;
}

bool cutCardReached(const CardShoe& shoe) { return shoe.next >= shoe.cutCard; }

std::size_t cardsLeft(const CardShoe& shoe) { return shoe.cards.size() - shoe.next; }

Card dealFrom(CardShoe& shoe, RandomState& random) {
    if (shoe.next >= shoe.cards.size()) {
        // The hand's own cards move to the front, the discards behind them
        // are shuffled, and the deal goes on from there.
        std::rotate(shoe.cards.begin(), shoe.cards.begin() + static_cast<std::ptrdiff_t>(shoe.handStart),
                    shoe.cards.end());
        const std::size_t onTable = shoe.cards.size() - shoe.handStart;
        std::vector<Card> discards(shoe.cards.begin() + static_cast<std::ptrdiff_t>(onTable),
                                   shoe.cards.end());
        if (discards.empty()) throw std::logic_error("a shoe with no cards left to shuffle");
        shuffle(discards, random);
        std::copy(discards.begin(), discards.end(),
                  shoe.cards.begin() + static_cast<std::ptrdiff_t>(onTable));
        shoe.handStart = 0;
        shoe.next = onTable;
        shoe.cutCard = shoe.next;  // the next hand starts a new shuffle
    }
    return shoe.cards[shoe.next++];
}

}  // namespace twentyone::casino
