// A pair that may not be split now is played by its total, and an entry
// whose first play the table does not allow falls back as the chart's
// legend says (D: hit, Ds: stand, R.: its second play).
#include "rules/casino_correct_play.h"

#include <algorithm>

namespace twentyone::casino {

namespace {

CorrectPlay cellOfTotal(const CasinoStrategy& strategy, const CasinoHand& hand, int upCard) {
    const CardsCount count = countCards(hand.cards);
    if (count.soft && count.total >= 13 && count.total <= 20) {
        const int other = count.total - 11;
        return {Play::stand, &strategy.softCell(other, upCard), ChartKind::soft, other};
    }
    if (count.soft && count.total < 13) return {Play::hit, nullptr, ChartKind::soft, count.total - 11};
    const int total = std::clamp(count.total, CasinoStrategy::lowestHard, CasinoStrategy::highestHard);
    return {Play::stand, &strategy.hardCell(total, upCard), ChartKind::hard, total};
}

Play firstAllowed(const PlaySet& allowed, Play first, Play otherwise) {
    if (has(allowed, first)) return first;
    return has(allowed, otherwise) ? otherwise : Play::stand;
}

// The entry as a play the table allows, or nothing where it asks for a
// split the table does not allow now.
std::optional<Play> playOf(ChartEntry entry, const PlaySet& allowed, bool doubleAfterSplit) {
    switch (entry) {
        case ChartEntry::hit:
            return firstAllowed(allowed, Play::hit, Play::stand);
        case ChartEntry::stand:
            return Play::stand;
        case ChartEntry::doubleElseHit:
            return firstAllowed(allowed, Play::doubleDown, firstAllowed(allowed, Play::hit, Play::stand));
        case ChartEntry::doubleElseStand:
            return firstAllowed(allowed, Play::doubleDown, Play::stand);
        case ChartEntry::split:
            if (has(allowed, Play::split)) return Play::split;
            return std::nullopt;
        case ChartEntry::splitIfDoubleAfter:
            if (has(allowed, Play::split) && doubleAfterSplit) return Play::split;
            return std::nullopt;
        case ChartEntry::surrenderElseHit:
            return firstAllowed(allowed, Play::surrender, firstAllowed(allowed, Play::hit, Play::stand));
        case ChartEntry::surrenderElseStand:
            return firstAllowed(allowed, Play::surrender, Play::stand);
        case ChartEntry::surrenderElseSplit:
            if (has(allowed, Play::surrender)) return Play::surrender;
            if (has(allowed, Play::split)) return Play::split;
            return std::nullopt;
    }
    return Play::stand;
}

}  // namespace

CorrectPlay correctPlay(const CasinoStrategy& strategy, const CasinoHand& hand, int upCard,
                        const PlaySet& allowed) {
    if (isPair(hand) && has(allowed, Play::split)) {
        const int rank = cardPoints(hand.cards[0]);
        CorrectPlay pair{Play::split, &strategy.pairCell(rank, upCard), ChartKind::pairs, rank};
        if (const auto play = playOf(pair.cell->entry, allowed, strategy.rules.doubleAfterSplit)) {
            pair.play = *play;
            return pair;
        }
    }
    CorrectPlay byTotal = cellOfTotal(strategy, hand, upCard);
    if (byTotal.cell != nullptr)
        byTotal.play =
            playOf(byTotal.cell->entry, allowed, strategy.rules.doubleAfterSplit).value_or(Play::hit);
    // A hand that may not be hit (split aces again) can only stand.
    if (!has(allowed, byTotal.play)) byTotal.play = Play::stand;
    return byTotal;
}

std::optional<double> givenAway(const CorrectPlay& correct, Play play) {
    if (correct.cell == nullptr) return std::nullopt;
    const PlayValues& values = correct.cell->values;
    if (!values.allows(play) || !values.allows(correct.play)) return std::nullopt;
    return values.of(correct.play) - values.of(play);
}

}  // namespace twentyone::casino
