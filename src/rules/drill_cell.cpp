#include "rules/drill_cell.h"

#include <numeric>

#include "rules/card.h"

namespace twentyone {

std::vector<ChartCell> drillCells() {
    std::vector<ChartCell> cells;
    for (const bool soft : {false, true}) {
        for (int total = soft ? lowestDrillSoft : lowestDrillHard; total <= highestDrillTotal; ++total) {
            for (const int dealerCard : faceUpCards) cells.push_back({soft, total, dealerCard});
        }
    }
    return cells;
}

double drillCost(const CellOdds& odds) {
    const Choice other = odds.chartChoice == Choice::hit ? Choice::stand : Choice::hit;
    return odds.givenAway(other, odds.chartChoice);
}

std::vector<double> drillCosts(const OddsTable& odds) {
    std::vector<double> costs;
    for (const ChartCell& cell : drillCells())
        costs.push_back(drillCost(odds.cell(cell.soft, cell.total, cell.dealerCard)));
    return costs;
}

double drillWeight(const CellRecord& record, double cost) {
    return (record.mistakes + 1.0) / (record.decisions + 2.0) * (cost + drillCostFloor);
}

std::vector<double> drillChances(const CellRecords& records, const std::vector<double>& costs) {
    const std::vector<ChartCell> cells = drillCells();
    std::vector<double> weights;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto found = records.find(cells[i]);
        weights.push_back(drillWeight(found != records.end() ? found->second : CellRecord{}, costs[i]));
    }
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    const double even = drillEvenShare / static_cast<double>(cells.size());
    std::vector<double> chances;
    for (const double weight : weights) chances.push_back(even + (1 - drillEvenShare) * weight / total);
    return chances;
}

std::size_t chooseDrillCell(const std::vector<double>& chances, RandomState& random) {
    const double unit = randomUnit(random);
    double below = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        below += chances[i];
        if (unit < below) return i;
    }
    return chances.size() - 1;  // the sum may fall short of 1 by a rounding
}

}  // namespace twentyone
