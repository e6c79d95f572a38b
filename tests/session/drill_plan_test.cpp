#include "session/drill_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/drill_cell.h"
#include "rules/odds.h"
#include "session/progress_report.h"

namespace twentyone {
namespace {

constexpr double day = 86400;
constexpr double now = 2e9;

const std::vector<double>& costs() {
    static const std::vector<double> table = drillCosts(computeOdds());
    return table;
}

FirstChoice choiceIn(const ChartCell& cell, bool knewIt, double at, std::int64_t run = 1) {
    return {cell, knewIt, static_cast<std::int64_t>(at), -1, false, run, Choice::hit, Choice::hit};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(DrillPlan, ShortNamesAndSpans) {
    EXPECT_EQ(shortCellName({false, 16, 10}), "hard 16 v 10");
    EXPECT_EQ(shortCellName({true, 18, 1}), "soft 18 v A");
    const struct {
        double seconds;
        const char* text;
    } spans[] = {{0, "1 minute"},         {90, "2 minutes"},   {3599, "60 minutes"}, {3600, "1 hour"},
                 {47 * 3600, "47 hours"}, {2 * day, "2 days"}, {60 * day, "60 days"}};
    for (const auto& span : spans) EXPECT_EQ(spanText(span.seconds), span.text) << span.seconds;
}

// Every cell met and right two days ago, a week ago for the hard 13 row;
// then a miss in hard 16 against a 10 and two in soft 18 against a 9, of
// which the later is this morning's. The misses come first, the earlier
// miss first; then the cells due, the longest due first; a count of 3 is 3
// lines.
TEST(DrillPlan, TheMostUrgentFirstAndWhy) {
    std::vector<FirstChoice> history;
    for (const ChartCell& cell : drillCells()) {
        const bool weekOld = !cell.soft && cell.total == 13;
        history.push_back(choiceIn(cell, true, now - (weekOld ? 30 : 2) * day));
    }
    history.push_back(choiceIn({false, 16, 10}, false, now - 3600, 2));
    history.push_back(choiceIn({true, 18, 9}, true, now - 3500, 2));
    history.push_back(choiceIn({true, 18, 9}, false, now - 3400, 2));
    const std::vector<std::string> lines = linesOf(drillPlan(history, costs(), now, 4));
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "hard 16 v 10  missed 1 of the last 2");
    EXPECT_EQ(lines[1], "soft 18 v 9   missed 1 of the last 3");
    EXPECT_TRUE(lines[2].starts_with("hard 13 v ")) << lines[2];
    EXPECT_NE(lines[2].find("  due since "), std::string::npos) << lines[2];
    EXPECT_EQ(linesOf(drillPlan(history, costs(), now, 3)).size(), 3U);
    EXPECT_EQ(linesOf(drillPlan(history, costs(), now, 1000)).size(), drillCells().size());
}

TEST(DrillPlan, ANewLearnerMeetsTheCellsWhoseAnswerChangesFirst) {
    const std::vector<FirstChoice> history = {choiceIn({false, 20, 6}, true, now)};
    const std::vector<std::string> lines = linesOf(drillPlan(history, costs(), now, 20));
    ASSERT_EQ(lines.size(), 20U);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.ends_with("  new")) << line;
        EXPECT_TRUE(line.starts_with("hard 1") || line.starts_with("soft 18")) << line;
    }
    EXPECT_EQ(drillPlan({}, costs(), now, 20), noHistoryLine);
}

}  // namespace
}  // namespace twentyone
