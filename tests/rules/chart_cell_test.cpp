#include "rules/chart_cell.h"

#include <gtest/gtest.h>

namespace twentyone {
namespace {

LoggedDecision decision(int hard, int soft, int dealer, bool correctWasHit, bool choseHit) {
    return {hard, soft, dealer, correctWasHit, choseHit};
}

TEST(ChartCell, TheSoftTotalCountsWhileItIsTwentyOneOrUnder) {
    struct Row {
        int hard, soft, dealer;
        ChartCell cell;
    };
    const Row rows[] = {
        {16, 16, 10, {false, 16, 10}},  // no ace
        {8, 18, 1, {true, 18, 1}},      // ace and seven: soft 18
        {2, 12, 5, {true, 12, 5}},      // two aces
        {11, 21, 9, {true, 21, 9}},     // soft 21 of three cards
        {15, 25, 6, {false, 15, 6}},    // the ace counts 1 again
    };
    for (const Row& row : rows) {
        EXPECT_EQ(chartCellOf(decision(row.hard, row.soft, row.dealer, false, false)), row.cell)
            << row.hard << "/" << row.soft;
    }
}

TEST(ChartCell, RecordsCountDecisionsAndMistakesOverEveryRun) {
    const std::vector<PastRun> runs = {
        {1, false, {decision(16, 16, 10, true, false), decision(16, 16, 10, true, true)}},
        {2, true, {decision(16, 16, 10, true, false), decision(8, 18, 1, false, false)}},
    };
    const CellRecords records = cellRecordsOf(runs);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records.at({false, 16, 10}).decisions, 3);
    EXPECT_EQ(records.at({false, 16, 10}).mistakes, 2);
    EXPECT_EQ(records.at({true, 18, 1}).decisions, 1);
    EXPECT_EQ(records.at({true, 18, 1}).mistakes, 0);
}

}  // namespace
}  // namespace twentyone
