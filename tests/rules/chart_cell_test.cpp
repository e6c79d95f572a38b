#include "rules/chart_cell.h"

#include <gtest/gtest.h>

#include "decisions.h"

namespace twentyone {
namespace {

using testing::decisionOf;

Decision decision(int hard, int soft, int dealer, bool correctWasHit, bool choseHit) {
    return decisionOf(hard, soft, dealer, correctWasHit, choseHit);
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

// The learner is judged by the first choice, whatever a warning made of it,
// and a choice made with the answer shown is not known; a decision kept
// before the aids were (none) is judged by its first choice alone.
TEST(ChartCell, AMistakeIsAFirstChoiceNotKnown) {
    struct Case {
        const char* name;
        Choice first, taken;
        std::optional<ChoiceAids> aids;
        bool mistake;
    };
    const ChoiceAids shown{true, false, false, false, 900};
    const ChoiceAids warnedAndChanged{false, false, true, true, 900};
    const ChoiceAids chart{false, true, false, false, 9000};
    const Case cases[] = {
        {"right at once", Choice::hit, Choice::hit, ChoiceAids{}, false},
        {"wrong, turned round by the warning", Choice::stand, Choice::hit, warnedAndChanged, true},
        {"right with the answer shown", Choice::hit, Choice::hit, shown, true},
        {"right after a look at the chart", Choice::hit, Choice::hit, chart, false},
        {"kept before the aids were, right", Choice::hit, Choice::hit, std::nullopt, false},
        {"kept before the aids were, wrong", Choice::stand, Choice::stand, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const Decision decision{16, 16, 10, Choice::hit, c.first, c.taken, c.aids, 0};
        CellRecords records;
        addDecision(records, decision);
        EXPECT_EQ(records.at({false, 16, 10}).mistakes, c.mistake ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace twentyone
