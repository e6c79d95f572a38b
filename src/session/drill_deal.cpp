#include "session/drill_deal.h"

#include <string>

#include "rules/drill_cell.h"
#include "rules/odds.h"
#include "rules/schedule_replay.h"

namespace twentyone {

namespace {

// This run's decision as the schedule takes it: its first choice judged,
// and how long it took.
double answerSecondsOf(const Decision& decision) {
    return decision.aids ? decision.aids->msToChoose / 1000.0 : 0.0;
}

}  // namespace

DrillBasis drillBasisOf(const std::vector<FirstChoice>& history, double nowSeconds) {
    return {scheduleOf(history, nowSeconds), drillCosts(computeOdds()), 0};
}

DrillHand nextDrillHand(DrillBasis& basis, const std::vector<Decision>& decisions, double nowSeconds,
                        RandomState& random) {
    for (; basis.decisionsCounted < decisions.size(); ++basis.decisionsCounted) {
        const Decision& decision = decisions[basis.decisionsCounted];
        recordFirstChoice(basis.schedule, chartCellOf(decision), knewIt(decision), answerSecondsOf(decision),
                          nowSeconds);
    }
    const std::size_t chosen = nextScheduledCell(basis.schedule, basis.costs, nowSeconds);
    countDrillHand(basis.schedule);
    const ChartCell cell = basis.schedule.cells[chosen];
    return {cell, openingCardsFor(cell, random)};
}

DrillHand nextDrillHand(DecisionLog& history, std::optional<DrillBasis>& basis,
                        const std::vector<Decision>& decisions, double nowSeconds, RandomState& random) {
    if (!basis) basis = drillBasisOf(firstChoicesOf(history.pastRuns()), nowSeconds);
    return nextDrillHand(*basis, decisions, nowSeconds, random);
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
