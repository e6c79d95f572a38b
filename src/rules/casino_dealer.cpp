#include "rules/casino_dealer.h"

#include <algorithm>
#include <unordered_map>

namespace twentyone::casino {

namespace {

constexpr int standsFrom = 17;
constexpr int twentyOne = 21;
constexpr int softBonus = 10;

// Where a dealer's hand goes on: the index of a final, or -1 to draw on.
int finalOf(int hardTotal, bool holdsAce, int cardCount, bool hitsSoft17) {
    if (hardTotal > twentyOne) return static_cast<int>(DealerFinals::bust);
    const bool soft = holdsAce && hardTotal + softBonus <= twentyOne;
    const int total = soft ? hardTotal + softBonus : hardTotal;
    if (total == twentyOne && cardCount == 2) return static_cast<int>(DealerFinals::natural);
    if (total < standsFrom || (total == standsFrom && soft && hitsSoft17)) return -1;
    return total - standsFrom;
}

std::uint64_t drawnKey(const std::array<std::uint8_t, rankCount>& drawn) {
    std::uint64_t key = 0;
    for (const auto count : drawn) key = (key << 5) | count;
    return key;
}

}  // namespace

DealerDraws::DealerDraws(int upCard, bool hitsSoft17, bool peeks)
    : upCard_(upCard), holeIsNot_(peeks ? naturalPartner(upCard) : 0) {
    build(hitsSoft17);
    reach_.resize(states_.size() + DealerFinals{}.chance.size());
}

void DealerDraws::build(bool hitsSoft17) {
    std::unordered_map<std::uint64_t, std::int32_t> indexOf;
    std::vector<std::array<std::int32_t, rankCount>> nextOf;  // a final as -1 - its index
    states_.push_back(State{});
    for (std::size_t i = 0; i < states_.size(); ++i) {
        nextOf.emplace_back();
        int hardTotal = upCard_;
        bool holdsAce = upCard_ == aceRank;
        for (int rank = 1; rank <= rankCount; ++rank) {
            const int count = states_[i].drawn[static_cast<std::size_t>(rank - 1)];
            hardTotal += rank * count;
            holdsAce = holdsAce || (rank == aceRank && count > 0);
        }
        for (int rank = 1; rank <= rankCount; ++rank) {
            const int final =
                finalOf(hardTotal + rank, holdsAce || rank == aceRank, states_[i].cardsDrawn + 2, hitsSoft17);
            std::int32_t next = -1 - final;
            if (final < 0) {
                State child;
                child.drawn = states_[i].drawn;
                ++child.drawn[static_cast<std::size_t>(rank - 1)];
                child.cardsDrawn = states_[i].cardsDrawn + 1;
                const auto [found, added] =
                    indexOf.try_emplace(drawnKey(child.drawn), static_cast<std::int32_t>(states_.size()));
                next = found->second;
                // (the push may move the states: no reference into them is held)
                if (added) states_.push_back(child);
            }
            nextOf[i][static_cast<std::size_t>(rank - 1)] = next;
        }
    }
    // The finals' places come after the states'.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        for (std::size_t r = 0; r < rankCount; ++r) {
            const std::int32_t next = nextOf[i][r];
            states_[i].next[r] = static_cast<std::uint16_t>(
                next >= 0 ? next : static_cast<std::int32_t>(states_.size()) - 1 - next);
        }
    }
}

DealerFinals DealerDraws::finals(const CardCounts& unseen) const {
    // The finals sit after the states in reach_, so that every draw adds its
    // chance to one place without a test.
    double* const reach = reach_.data();
    const std::size_t stateCount = states_.size();
    std::fill(reach_.begin(), reach_.end(), 0.0);
    const int unseenCount = cardTotal(unseen);
    std::array<double, 24> perCardAt{};  // 1 / the cards left, by the cards the dealer has drawn
    for (std::size_t drawn = 0; drawn < perCardAt.size() && static_cast<int>(drawn) < unseenCount; ++drawn)
        perCardAt[drawn] = 1.0 / (unseenCount - static_cast<int>(drawn));

    // The hole card, when the dealer has looked, is none of holeIsNot.
    const State& root = states_[0];
    const int unseenExcluded = holeIsNot_ != 0 ? countOf(unseen, holeIsNot_) : 0;
    for (std::size_t r = 0; r < rankCount; ++r) {
        if (static_cast<int>(r) + 1 == holeIsNot_) continue;
        reach[root.next[r]] += static_cast<double>(unseen[r]) / (unseenCount - unseenExcluded);
    }
    for (std::size_t i = 1; i < stateCount; ++i) {
        const double here = reach[i];
        if (here == 0) continue;
        const State& state = states_[i];
        const double perCard = here * perCardAt[static_cast<std::size_t>(state.cardsDrawn)];
        for (std::size_t r = 0; r < rankCount; ++r)
            reach[state.next[r]] += perCard * (unseen[r] - state.drawn[r]);
    }
    DealerFinals finals;
    std::copy(reach + stateCount, reach + stateCount + finals.chance.size(), finals.chance.begin());
    return finals;
}

}  // namespace twentyone::casino
