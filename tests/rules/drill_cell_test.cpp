#include "rules/drill_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace twentyone {
namespace {

const OddsTable& odds() {
    static const OddsTable table = computeOdds();
    return table;
}

TEST(DrillCell, TheCellsAreTheHardAndSoftRowsUpTo20AgainstEveryFaceUpCard) {
    const std::vector<ChartCell> cells = drillCells();
    ASSERT_EQ(cells.size(), (17U + 9U) * 10U);
    EXPECT_EQ(cells.front(), (ChartCell{false, 4, 2}));
    EXPECT_EQ(cells[9], (ChartCell{false, 4, 1}));
    EXPECT_EQ(cells[17 * 10], (ChartCell{true, 12, 2}));
    EXPECT_EQ(cells.back(), (ChartCell{true, 20, 1}));
    for (const ChartCell& cell : cells) EXPECT_LE(cell.total, 20);
}

// The floor of 0.05 keeps every weight above 0, the cells where the chart
// is not the best play included.
TEST(DrillCell, EveryCostWithTheFloorIsAboveZero) {
    const std::vector<ChartCell> cells = drillCells();
    const std::vector<double> costs = drillCosts(odds());
    ASSERT_EQ(costs.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellOdds& cell = odds().cell(cells[i].soft, cells[i].total, cells[i].dealerCard);
        EXPECT_GT(costs[i] + drillCostFloor, 0)
            << cellName(cells[i].soft, cells[i].total, cells[i].dealerCard);
        if (cell.chartChoice == cell.bestChoice) {
            EXPECT_GE(costs[i], 0);
        }
    }
    // Standing on hard 20 against a 6 instead of hitting saves most of a dollar.
    EXPECT_GT(costs[(20 - 4) * 10 + 4], 0.8);
}

TEST(DrillCell, TheWeightIsTheMistakeRateTimesTheCostAndTheFloor) {
    const struct {
        CellRecord record;
        double cost;
        double weight;
    } rows[] = {
        {{0, 0}, 0.10, 0.5 * 0.15},           // never played: one mistake in two assumed
        {{3, 2}, 0.20, 0.6 * 0.25},           // two of three wrong
        {{98, 0}, 0.0, 0.01 * 0.05},          // always right, a choice of no cost
        {{10, 10}, -0.01, 11.0 / 12 * 0.04},  // the chart a little worse than the other
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(drillWeight(row.record, row.cost), row.weight, 1e-12)
            << row.record.decisions << " " << row.record.mistakes;
    }
}

TEST(DrillCell, EqualWeightsGiveEveryCellTheSameChance) {
    const std::vector<double> chances = drillChances({}, std::vector<double>(drillCells().size(), 0.3));
    for (const double chance : chances) EXPECT_NEAR(chance, 1.0 / 260, 1e-12);
}

// Ten cells in which the learner chose wrongly 2 times in 3; the rest
// unplayed. Over 100 000 choices the counts of the 260 cells stay within a
// chi-square bound of their chances (259 degrees of freedom: the bound is
// about the 0.9995 quantile), and each cell within five standard deviations.
TEST(DrillCell, ChosenCellsFollowTheirChances) {
    const std::vector<ChartCell> cells = drillCells();
    CellRecords records;
    for (std::size_t i = 0; i < 10; ++i) records[cells[i * 25 + 3]] = {3, 2};
    const std::vector<double> chances = drillChances(records, drillCosts(odds()));
    EXPECT_NEAR(std::accumulate(chances.begin(), chances.end(), 0.0), 1.0, 1e-12);
    for (const double chance : chances) EXPECT_GE(chance, drillEvenShare / 260 - 1e-15);

    RandomState random;
    seedRandom(random, 2718);
    constexpr int choices = 100000;
    std::vector<int> counts(cells.size(), 0);
    for (int i = 0; i < choices; ++i) ++counts[chooseDrillCell(chances, random)];
    double chiSquare = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double expected = choices * chances[i];
        chiSquare += (counts[i] - expected) * (counts[i] - expected) / expected;
        EXPECT_NEAR(counts[i], expected, 5 * std::sqrt(expected) + 1)
            << cellName(cells[i].soft, cells[i].total, cells[i].dealerCard);
    }
    EXPECT_LT(chiSquare, 340);
}

}  // namespace
}  // namespace twentyone
