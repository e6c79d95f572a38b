#include "session/drill_deal.h"

#include <string>

#include "rules/drill_cell.h"
#include "rules/odds.h"

namespace twentyone {

DrillBasis readDrillBasis(DecisionLog& history) {
    return {cellRecordsOf(history.pastRuns()), drillCosts(computeOdds())};
}

DrillHand nextDrillHand(const DrillBasis& basis, const std::vector<Decision>& decisions,
                        RandomState& random) {
    CellRecords records = basis.pastCells;
    for (const Decision& decision : decisions) addDecision(records, decision);
    const std::size_t chosen = chooseDrillCell(drillChances(records, basis.costs), random);
    const ChartCell cell = drillCells()[chosen];
    return {cell, openingCardsFor(cell, random)};
}

DrillHand nextDrillHand(DecisionLog& history, std::optional<DrillBasis>& basis,
                        const std::vector<Decision>& decisions, RandomState& random) {
    if (!basis) basis = readDrillBasis(history);
    return nextDrillHand(*basis, decisions, random);
}

void seedDrillFromClock(Console& console, RandomState& random) {
    const Text timeText = console.clockText();
    // "hh:mm:ss" as the seconds of the day, where the cards' seed is the
    // number "mmss"; the half keeps the two apart in the first minute of the
    // day too.
    const int secondsOfDay = std::stoi(timeText.substr(0, 2)) * 3600 + std::stoi(timeText.substr(3, 2)) * 60 +
                             std::stoi(timeText.substr(6, 2));
    seedRandom(random, secondsOfDay + 0.5);
}

}  // namespace twentyone
