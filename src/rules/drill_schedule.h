// The drill's order of cells: which cell the next drill hand starts in, and
// why, from every cell's memory (rules/cell_memory.h) and the virtual clock.
//
// Most urgent first:
//   1. a missed cell, five hands after the miss, and again until it is right;
//   2. a cell whose recall has fallen below the desired retention, the
//      lowest recall first;
//   3. a cell never met, the rows whose answer changes with the dealer's card
//      before the steady rows, the closest calls first;
//   4. a retired cell whose long rest is over;
//   5. when nothing is due, the lowest recall first.
// A steady cell is retired after three right first choices in a row and
// comes back only after a long rest; a miss brings it back. A steady row has
// one answer against every card and it is the answer anyone would give
// (hard 4-11 hit, hard 17-20 and soft 19-20 stand); the soft rows that always
// hit are not steady in this sense, for misreading a soft total is a mistake
// of its own. Elsewhere within a rank the cell that gives more away goes
// first; nothing else looks at the cost. Every first choice counts at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/cell_memory.h"
#include "rules/chart_cell.h"

namespace twentyone {

inline constexpr std::int64_t missBackAfterHands = 5;
inline constexpr int rightInARowToRetire = 3;
inline constexpr double retiredRestDays = 60;

// Every drill cell's memory in the order of drillCells(), and the hands
// dealt so far (the number of the latest hand).
struct DrillSchedule {
    std::vector<ChartCell> cells;
    std::vector<CellMemory> memories;
    std::vector<bool> steady;  // the cell's row may be retired
    std::int64_t handsDealt = 0;
};

DrillSchedule newDrillSchedule();

// Whether the row's correct choice is the same against every face-up card.
bool answerNeverChanges(bool soft, int total);

// Whether the row's cells are retired once known: the answer never changes,
// and it is not a soft row that always hits.
bool isSteadyRow(bool soft, int total);

// A new drill hand begins; the first choices that follow are made in it.
void countDrillHand(DrillSchedule& schedule);

// A first choice in the current hand: right only when it was the correct
// choice and made without the answer shown. Cells outside the drill (the
// 21s) change nothing.
void recordFirstChoice(DrillSchedule& schedule, const ChartCell& cell, bool right, double answerSeconds,
                       double nowSeconds);

bool isRetired(const DrillSchedule& schedule, std::size_t cell);

enum class Urgency { missed, due, unmet, rested, weakest, waiting };

struct ScheduledCell {
    std::size_t cell = 0;  // index in drillCells()
    Urgency urgency = Urgency::waiting;
    double recall = 0;      // the chance of recalling the right play now (0 when never met)
    double dueSeconds = 0;  // when it fell due, for the missed, due and rested
};

// Every cell, most urgent first, for the costs of drillCosts() and the time
// now. The missed cells whose five hands have not passed and the retired
// cells still at rest come last.
std::vector<ScheduledCell> drillOrder(const DrillSchedule& schedule, const std::vector<double>& costs,
                                      double nowSeconds);

// The index in drillCells() of the cell the next hand starts in.
std::size_t nextScheduledCell(const DrillSchedule& schedule, const std::vector<double>& costs,
                              double nowSeconds);

}  // namespace twentyone
