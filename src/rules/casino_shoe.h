// The cards of a shoe by rank, and the chance of each rank being the next
// card dealt from the cards nobody has seen. Ranks are card values: 1 is the
// ace, 10 every ten-valued card; counts are indexed by value - 1.
#pragma once

#include <array>
#include <cstdint>

namespace twentyone::casino {

inline constexpr int rankCount = 10;
inline constexpr int aceRank = 1;
inline constexpr int tenRank = 10;

using CardCounts = std::array<int, rankCount>;

inline int& countOf(CardCounts& counts, int rank) { return counts[static_cast<std::size_t>(rank - 1)]; }
inline int countOf(const CardCounts& counts, int rank) { return counts[static_cast<std::size_t>(rank - 1)]; }

CardCounts fullShoe(int decks);
int cardTotal(const CardCounts& counts);
CardCounts withCard(CardCounts counts, int rank);
CardCounts withoutCards(CardCounts shoe, const CardCounts& taken);

// A key for a small set of cards (up to 31 of a rank) in memo tables.
std::uint64_t cardsKey(const CardCounts& counts);

// The chance of each rank being the next card from the unseen cards. When
// the dealer has looked under the face-up card and found no natural, the
// hole card is one of the unseen cards and is known not to be holeIsNot,
// which makes that rank a little likelier as the next card and the others
// a little less; holeIsNot 0: nothing is known of the hole card.
std::array<double, rankCount> nextCardChances(const CardCounts& unseen, int holeIsNot);

// The rank that would make a natural with this face-up card, or 0 for none.
int naturalPartner(int upCard);

}  // namespace twentyone::casino
