#include "rules/casino_shoe.h"

namespace twentyone::casino {

namespace {

constexpr int cardsOfARankPerDeck = 4;
constexpr int tenValuedPerDeck = 16;
constexpr int bitsPerRank = 5;

}  // namespace

CardCounts fullShoe(int decks) {
    CardCounts shoe{};
    shoe.fill(cardsOfARankPerDeck * decks);
    countOf(shoe, tenRank) = tenValuedPerDeck * decks;
    return shoe;
}

int cardTotal(const CardCounts& counts) {
    int total = 0;
    for (const int count : counts) total += count;
    return total;
}

CardCounts withCard(CardCounts counts, int rank) {
    ++countOf(counts, rank);
    return counts;
}

CardCounts withoutCards(CardCounts shoe, const CardCounts& taken) {
    for (std::size_t i = 0; i < shoe.size(); ++i) shoe[i] -= taken[i];
    return shoe;
}

std::uint64_t cardsKey(const CardCounts& counts) {
    std::uint64_t key = 0;
    for (const int count : counts) key = (key << bitsPerRank) | static_cast<std::uint64_t>(count);
    return key;
}

std::array<double, rankCount> nextCardChances(const CardCounts& unseen, int holeIsNot) {
    std::array<double, rankCount> chances{};
    const double total = cardTotal(unseen);
    if (holeIsNot == 0) {
        for (std::size_t i = 0; i < chances.size(); ++i) chances[i] = unseen[i] / total;
        return chances;
    }
    // The hole card is among the unseen cards but not of rank holeIsNot:
    // that rank is drawn with n / (N - 1), each other rank with
    // n / (N - 1) * (N - n' - 1) / (N - n'), n' the count of holeIsNot.
    const double excluded = countOf(unseen, holeIsNot);
    const double others = (total - excluded - 1) / (total - excluded);
    for (std::size_t i = 0; i < chances.size(); ++i) {
        chances[i] = unseen[i] / (total - 1);
        if (static_cast<int>(i) + 1 != holeIsNot) chances[i] *= others;
    }
    return chances;
}

int naturalPartner(int upCard) {
    if (upCard == aceRank) return tenRank;
    if (upCard == tenRank) return aceRank;
    return 0;
}

}  // namespace twentyone::casino
