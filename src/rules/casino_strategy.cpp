#include "rules/casino_strategy.h"

#include <algorithm>
#include <future>
#include <vector>

#include "rules/card.h"
#include "rules/casino_dealt_hands.h"
#include "rules/casino_house_edge.h"
#include "rules/casino_shoe.h"

namespace twentyone::casino {

namespace {

std::size_t columnOf(int upCard) {
    return static_cast<std::size_t>(std::find(faceUpCards.begin(), faceUpCards.end(), upCard) -
                                    faceUpCards.begin());
}

std::size_t pairRowOf(int rank) { return rank == aceRank ? 9 : static_cast<std::size_t>(rank - 2); }

// The values of a row's hands, weighted by their chances of coming to the
// decision; the plays are those every one of the hands allows.
ChartCell weightedCell(const std::vector<const DealtHand*>& hands) {
    ChartCell cell;
    double weight = 0;
    double splitWithoutDoubles = 0;
    cell.values.allowed = hands.front()->values.allowed;
    for (const DealtHand* hand : hands) {
        const double chance = hand->reachesDecision();
        weight += chance;
        for (std::size_t i = 0; i < cell.values.value.size(); ++i)
            cell.values.value[i] += chance * hand->values.value[i];
        splitWithoutDoubles += chance * hand->splitWithoutDoubles;
    }
    for (double& value : cell.values.value) value /= weight;
    cell.entry = chartEntryFor(cell.values, splitWithoutDoubles / weight);
    return cell;
}

ChartCell hardTwentyOneCell(const std::vector<HardTwentyOne>& hands) {
    ChartCell cell;
    double weight = 0;
    double stand = 0;
    for (const HardTwentyOne& hand : hands) {
        weight += hand.chance;
        stand += hand.chance * hand.standValue;
    }
    cell.values.set(Play::stand, stand / weight);
    cell.values.set(Play::hit, -1);
    cell.entry = chartEntryFor(cell.values, 0);
    return cell;
}

// The chart's row for a hand of two cards.
const ChartCell& chartCellOf(const CasinoStrategy& strategy, const DealtHand& hand, int upCard) {
    if (hand.pair()) return strategy.pairCell(hand.first, upCard);
    if (hand.first == aceRank) return strategy.softCell(hand.second, upCard);
    return strategy.hardCell(hand.first + hand.second, upCard);
}

void fillColumn(CasinoStrategy& strategy, int upCard, const DealtHands& dealt) {
    const std::size_t column = columnOf(upCard);
    for (int total = CasinoStrategy::lowestHard; total <= CasinoStrategy::highestHard; ++total) {
        std::vector<const DealtHand*> hands;
        for (const DealtHand& hand : dealt.twoCards) {
            if (!hand.pair() && hand.first != aceRank && hand.first + hand.second == total)
                hands.push_back(&hand);
        }
        if (hands.empty()) {
            for (const DealtHand& hand : dealt.twoCards) {
                if (hand.pair() && hand.first != aceRank && 2 * hand.first == total) hands.push_back(&hand);
            }
        }
        auto& cell = strategy.hard[static_cast<std::size_t>(total - CasinoStrategy::lowestHard)][column];
        cell = hands.empty() ? hardTwentyOneCell(dealt.hardTwentyOnes) : weightedCell(hands);
        // A pair played as its total is not split.
        cell.values.allowed[static_cast<std::size_t>(Play::split)] = false;
        if (!hands.empty() && hands.front()->pair()) cell.entry = chartEntryFor(cell.values, 0);
    }
    for (const DealtHand& hand : dealt.twoCards) {
        if (hand.natural()) continue;
        if (hand.pair()) {
            strategy.pairs[pairRowOf(hand.first)][column] = weightedCell({&hand});
        } else if (hand.first == aceRank) {
            strategy.soft[static_cast<std::size_t>(hand.second - 2)][column] = weightedCell({&hand});
        }
    }
}

}  // namespace

const ChartCell& CasinoStrategy::hardCell(int total, int upCard) const {
    return hard.at(static_cast<std::size_t>(total - lowestHard)).at(columnOf(upCard));
}

const ChartCell& CasinoStrategy::softCell(int otherCard, int upCard) const {
    return soft.at(static_cast<std::size_t>(otherCard - 2)).at(columnOf(upCard));
}

const ChartCell& CasinoStrategy::pairCell(int rank, int upCard) const {
    return pairs.at(pairRowOf(rank)).at(columnOf(upCard));
}

CasinoStrategy computeStrategy(const CasinoRules& rules) {
    CasinoStrategy strategy;
    strategy.rules = rules;
    // The face-up cards share nothing, so each is worked out on a thread of
    // its own; where no thread can be had, on this one when it is wanted.
    std::vector<std::future<DealtHands>> columns;
    for (const int upCard : faceUpCards) {
        columns.push_back(std::async(std::launch::async | std::launch::deferred,
                                     [&rules, upCard] { return dealtHands(rules, upCard); }));
    }
    for (std::size_t column = 0; column < faceUpCards.size(); ++column) {
        const int upCard = faceUpCards[column];
        const DealtHands dealt = columns[column].get();
        fillColumn(strategy, upCard, dealt);
        strategy.chartReturn += gameReturn(rules, dealt.twoCards, [&](const DealtHand& hand) {
            return firstPlay(chartCellOf(strategy, hand, upCard).entry);
        });
        strategy.bestReturn +=
            gameReturn(rules, dealt.twoCards, [](const DealtHand& hand) { return hand.values.best(); });
    }
    return strategy;
}

}  // namespace twentyone::casino
