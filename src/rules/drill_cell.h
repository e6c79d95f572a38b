// The drill's cells and what a mistake in each gives away; and the weights
// by which the drill once chose its cells, which the learning benchmark
// still measures the spaced schedule against. By those weights each hand
// drew afresh:
// a quarter of the time evenly over every cell, so that no cell is ever
// forgotten, otherwise by each cell's weight
//   w = (mistakes + 1) / (decisions + 2) × (cost + 0.05),
// the learner's rate of mistakes there (with one mistake and one correct
// choice assumed before any is seen) times what a mistake there gives away,
// with a floor so that cells of little cost still come up.
#pragma once

#include <cstddef>
#include <vector>

#include "console/random.h"
#include "rules/chart_cell.h"
#include "rules/odds.h"

namespace twentyone {

inline constexpr int lowestDrillHard = 4;
inline constexpr int lowestDrillSoft = 12;
inline constexpr int highestDrillTotal = 20;  // the 21s ask nothing worth drilling
inline constexpr double drillEvenShare = 0.25;
inline constexpr double drillCostFloor = 0.05;

// Hard 4-20, then soft 12-20, each row against the face-up cards in the
// charts' order.
std::vector<ChartCell> drillCells();

// What the other choice gives away against the chart's, per $1 bet. Where
// the chart is not the best play this is below 0, never as low as -0.05.
double drillCost(const CellOdds& odds);

// The cost of every drill cell, in the order of drillCells().
std::vector<double> drillCosts(const OddsTable& odds);

double drillWeight(const CellRecord& record, double cost);

// The chance of each drill cell for the learner's records (cells missing
// from them not yet played) and the costs, in the order of drillCells().
std::vector<double> drillChances(const CellRecords& records, const std::vector<double>& costs);

// The index in drillCells() of the cell the next number picks.
std::size_t chooseDrillCell(const std::vector<double>& chances, RandomState& random);

}  // namespace twentyone
