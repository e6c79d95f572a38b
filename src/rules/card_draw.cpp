#include "rules/card_draw.h"

#include <algorithm>
#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/number_text.h"

namespace twentyone {

namespace {

constexpr std::array<CardRank, 13> ranks = {{
    {"02", "2", 2, 0},
    {"03", "3", 3, 0},
    {"04", "4", 4, 0},
    {"05", "5", 5, 0},
    {"06", "6", 6, 0},
    {"07", "7", 7, 0},
    {"08", "8", 8, 0},
    {"09", "9", 9, 0},
    {"10", "10", 10, 0},
    {"11", "Jack", 10, 0},
    {"12", "Queen", 10, 0},
    {"13", "King", 10, 0},
    {"14", "Ace", 1, 1},
}};

constexpr std::array<CardSuit, 4> suits = {{
    {'1', "♥"_cp[0], colour::red},
    {'2', "♦"_cp[0], colour::red},
    {'3', "♣"_cp[0], colour::black},
    {'4', "♠"_cp[0], colour::black},
}};

// Character positions in the number's text, counted from 1.
constexpr std::size_t rankPosition = 5;
constexpr std::size_t suitPosition = 6;
constexpr std::size_t shortestUsableText = 6;

// The pieces that pass, compared as text.
constexpr std::string_view lowestRankPiece = "02";
constexpr std::string_view highestRankPiece = "14";
constexpr std::string_view lowestSuitPiece = "1";
constexpr std::string_view highestSuitPiece = "4";

}  // namespace

const CardRank* rankOfText(std::string_view text) {
    if (text.size() < shortestUsableText) return nullptr;
    const std::string_view piece = text.substr(rankPosition - 1, 2);
    if (piece < lowestRankPiece || piece > highestRankPiece) return nullptr;
    // Only digit pairs pass the range test in the texts of random numbers;
    // anything else in the range (a "1." of a larger number) is thrown away too.
    const auto rank =
        std::find_if(ranks.begin(), ranks.end(), [&](const CardRank& r) { return r.piece == piece; });
    return rank == ranks.end() ? nullptr : &*rank;
}

const CardSuit* suitOfText(std::string_view text) {
    if (text.size() < shortestUsableText) return nullptr;
    const std::string_view piece = text.substr(suitPosition - 1, 1);
    if (piece < lowestSuitPiece || piece > highestSuitPiece) return nullptr;
    const auto suit =
        std::find_if(suits.begin(), suits.end(), [&](const CardSuit& s) { return s.piece == piece[0]; });
    return suit == suits.end() ? nullptr : &*suit;
}

namespace {

Card cardOfRank(RandomState& random, const CardRank* rank) {
    Card card;
    card.cardName = rank->cardName;
    card.cardPoints = rank->cardPoints;
    card.cardAce = rank->cardAce;
    drawSuit(random, card);
    return card;
}

}  // namespace

Card drawCard(RandomState& random) {
    const CardRank* rank = nullptr;
    do {
        rank = rankOfText(numberText(randomUnit(random)));
    } while (rank == nullptr);
    return cardOfRank(random, rank);
}

Card drawCardOfPoints(RandomState& random, int points) {
    // The ordinary rank draw, with every rank of other points thrown away.
    const CardRank* rank = nullptr;
    do {
        rank = rankOfText(numberText(randomUnit(random)));
    } while (rank == nullptr || static_cast<int>(rank->cardPoints) != points);
    return cardOfRank(random, rank);
}

void drawSuit(RandomState& random, Card& card) {
    const CardSuit* suit = nullptr;
    do {
        suit = suitOfText(numberText(randomUnit(random)));
    } while (suit == nullptr);
    card.suitGlyph = Text(1, suit->suitGlyph);
    card.suitColour = suit->suitColour;
}

}  // namespace twentyone
