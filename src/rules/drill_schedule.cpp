#include "rules/drill_schedule.h"

#include <algorithm>
#include <tuple>

#include "rules/card.h"
#include "rules/correct_choice.h"
#include "rules/drill_cell.h"
#include "rules/hand_totals.h"

namespace twentyone {

namespace {

// Above any cost (at most $2 of a $1 bet), so that the steady rows come
// after the others among the cells never met.
constexpr double steadyRowsAfter = 10;

Hand handOfRow(bool soft, int total) {
    Hand hand;
    hand.aceCount = soft ? 1 : 0;
    hand.hardTotal = static_cast<float>(soft ? total - softBonus : total);
    hand.softTotal = softTotalOf(hand.hardTotal, hand.aceCount);
    hand.cardCount = 2;
    return hand;
}

// The cell's place in drillCells() worked out from its row and column (a
// replay of a long history looks up every decision), checked against the
// schedule's own list; cells.size() for a cell outside the drill.
std::size_t indexOf(const DrillSchedule& schedule, const ChartCell& cell) {
    const int lowest = cell.soft ? lowestDrillSoft : lowestDrillHard;
    const auto column =
        std::find(faceUpCards.begin(), faceUpCards.end(), cell.dealerCard) - faceUpCards.begin();
    if (cell.total < lowest || cell.total > highestDrillTotal || column == std::ssize(faceUpCards))
        return schedule.cells.size();
    const int rowsBefore = (cell.soft ? highestDrillTotal - lowestDrillHard + 1 : 0) + cell.total - lowest;
    const auto index = static_cast<std::size_t>(rowsBefore * std::ssize(faceUpCards) + column);
    if (index < schedule.cells.size() && schedule.cells[index] == cell) return index;
    const auto found = std::find(schedule.cells.begin(), schedule.cells.end(), cell);
    return static_cast<std::size_t>(found - schedule.cells.begin());
}

ScheduledCell scheduled(const DrillSchedule& schedule, std::size_t index, double nowSeconds) {
    const CellMemory& cell = schedule.memories[index];
    if (!cell.memory) return {index, Urgency::unmet, 0, 0};
    const double recall = recallChance(*cell.memory, nowSeconds);
    if (cell.missed) {
        const bool back = schedule.handsDealt + 1 >= cell.missedInHand + missBackAfterHands;
        return {index, back ? Urgency::missed : Urgency::waiting, recall, cell.memory->lastSeconds};
    }
    const double due = dueSeconds(*cell.memory);
    if (isRetired(schedule, index)) {
        const double restOver = std::max(due, cell.memory->lastSeconds + retiredRestDays * secondsPerDay);
        return {index, nowSeconds >= restOver ? Urgency::rested : Urgency::waiting, recall, restOver};
    }
    return {index, nowSeconds >= due ? Urgency::due : Urgency::weakest, recall, due};
}

// Within a rank: the missed in the order of their misses, the rested by how
// long they have waited, the never met the changing rows first and in them
// the closest calls first (where people go wrong), the rest by recall; then
// the costlier first.
auto orderKey(const DrillSchedule& schedule, const ScheduledCell& cell, const std::vector<double>& costs) {
    double within = cell.recall;
    if (cell.urgency == Urgency::missed)
        within = static_cast<double>(schedule.memories[cell.cell].missedInHand);
    if (cell.urgency == Urgency::rested) within = cell.dueSeconds;
    if (cell.urgency == Urgency::unmet)
        within = (schedule.steady[cell.cell] ? steadyRowsAfter : 0) + costs[cell.cell];
    return std::make_tuple(cell.urgency, within, -costs[cell.cell], cell.cell);
}

}  // namespace

bool answerNeverChanges(bool soft, int total) {
    const Hand hand = handOfRow(soft, total);
    const Choice first = findCorrectChoice(hand, static_cast<float>(faceUpCards.front()));
    return std::all_of(faceUpCards.begin(), faceUpCards.end(), [&](int dealerCard) {
        return findCorrectChoice(hand, static_cast<float>(dealerCard)) == first;
    });
}

bool isSteadyRow(bool soft, int total) {
    const Choice answer = findCorrectChoice(handOfRow(soft, total), static_cast<float>(faceUpCards.front()));
    return answerNeverChanges(soft, total) && !(soft && answer == Choice::hit);
}

DrillSchedule newDrillSchedule() {
    DrillSchedule schedule;
    schedule.cells = drillCells();
    schedule.memories.resize(schedule.cells.size());
    for (const ChartCell& cell : schedule.cells)
        schedule.steady.push_back(isSteadyRow(cell.soft, cell.total));
    return schedule;
}

void countDrillHand(DrillSchedule& schedule) { schedule.handsDealt += 1; }

void recordFirstChoice(DrillSchedule& schedule, const ChartCell& cell, bool right, double answerSeconds,
                       double nowSeconds) {
    const std::size_t index = indexOf(schedule, cell);
    if (index == schedule.cells.size()) return;
    schedule.memories[index] =
        cellAfter(schedule.memories[index], {right, answerSeconds, nowSeconds, schedule.handsDealt});
}

bool isRetired(const DrillSchedule& schedule, std::size_t cell) {
    return schedule.steady[cell] && schedule.memories[cell].rightInARow >= rightInARowToRetire;
}

std::vector<ScheduledCell> drillOrder(const DrillSchedule& schedule, const std::vector<double>& costs,
                                      double nowSeconds) {
    std::vector<ScheduledCell> order;
    for (std::size_t i = 0; i < schedule.cells.size(); ++i)
        order.push_back(scheduled(schedule, i, nowSeconds));
    std::sort(order.begin(), order.end(), [&](const ScheduledCell& a, const ScheduledCell& b) {
        return orderKey(schedule, a, costs) < orderKey(schedule, b, costs);
    });
    return order;
}

std::size_t nextScheduledCell(const DrillSchedule& schedule, const std::vector<double>& costs,
                              double nowSeconds) {
    ScheduledCell best = scheduled(schedule, 0, nowSeconds);
    for (std::size_t i = 1; i < schedule.cells.size(); ++i) {
        const ScheduledCell cell = scheduled(schedule, i, nowSeconds);
        if (orderKey(schedule, cell, costs) < orderKey(schedule, best, costs)) best = cell;
    }
    return best.cell;
}

}  // namespace twentyone
