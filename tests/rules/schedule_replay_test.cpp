#include "rules/schedule_replay.h"

#include <gtest/gtest.h>

#include <set>

#include "rules/drill_cell.h"
#include "rules/odds.h"

namespace twentyone {
namespace {

constexpr double now = 2e9;

FirstChoice choiceIn(const ChartCell& cell, bool knewIt, double at, std::int64_t run) {
    return {cell, knewIt, static_cast<std::int64_t>(at), -1, false, run, Choice::hit, Choice::hit};
}

bool beginnerWeak(const ChartCell& cell) {
    return cell.soft ? cell.total <= 18
                     : cell.total >= 12 && cell.total <= 16 && cell.dealerCard >= 2 && cell.dealerCard <= 6;
}
bool nearExpertWeak(const ChartCell& cell) {
    return cell.soft ? cell.total == 18 && (cell.dealerCard >= 9 || cell.dealerCard == 1)
                     : cell.total == 12 && cell.dealerCard >= 2 && cell.dealerCard <= 3;
}
bool standsOn16Weak(const ChartCell& cell) {
    return !cell.soft && cell.total == 16 && (cell.dealerCard >= 7 || cell.dealerCard == 1);
}

// The three learners of the benchmark, each after a day of play in which
// every cell came up twice: the weak cells missed at their last showing,
// the rest right. Replayed from the history, the drill's order puts
// exactly the weak cells first, and the steady rows last.
TEST(ScheduleReplay, TheThreeLearnersWeakCellsComeFirst) {
    const struct {
        const char* learner;
        bool (*weak)(const ChartCell&);
        std::size_t weakCells;
    } learners[] = {{"beginner", beginnerWeak, 95},
                    {"near-expert", nearExpertWeak, 5},
                    {"stands on 16", standsOn16Weak, 5}};
    const std::vector<double> costs = drillCosts(computeOdds());
    for (const auto& learner : learners) {
        std::vector<FirstChoice> history;
        double at = now - 86400;
        for (int showing = 0; showing < 2; ++showing) {
            for (const ChartCell& cell : drillCells())
                history.push_back(choiceIn(cell, !learner.weak(cell) || showing == 0, at += 20, 1));
        }
        const DrillSchedule schedule = scheduleOf(history, now);
        const std::vector<ScheduledCell> order = drillOrder(schedule, costs, now);
        std::set<ChartCell> first;
        for (std::size_t i = 0; i < learner.weakCells; ++i) {
            EXPECT_EQ(order[i].urgency, Urgency::missed) << learner.learner;
            first.insert(schedule.cells[order[i].cell]);
        }
        for (const ChartCell& cell : first) EXPECT_TRUE(learner.weak(cell)) << learner.learner;
        EXPECT_EQ(first.size(), learner.weakCells) << learner.learner;
        EXPECT_FALSE(learner.weak(schedule.cells[order[learner.weakCells].cell])) << learner.learner;
    }
}

// Within a run a miss waits five hands (each decision of the history
// counts as one); a later run finds it back at once.
TEST(ScheduleReplay, AMissOfAnEarlierRunIsBackAtOnce) {
    const ChartCell missed{false, 16, 10};
    std::vector<FirstChoice> history = {choiceIn(missed, false, now, 1)};
    DrillSchedule schedule = scheduleOf(history, now);
    const std::vector<double> costs = drillCosts(computeOdds());
    EXPECT_EQ(schedule.cells[nextScheduledCell(schedule, costs, now)], missed);
    // A right first choice in the next run ends the miss.
    history.push_back(choiceIn(missed, true, now + 60, 2));
    schedule = scheduleOf(history, now + 120);
    EXPECT_NE(schedule.cells[nextScheduledCell(schedule, costs, now + 120)], missed);
    // A time the history does not know counts as now.
    history = {choiceIn(missed, true, 0, 1)};
    schedule = scheduleOf(history, now);
    EXPECT_EQ(schedule.memories[nextScheduledCell(schedule, costs, now)].memory, std::nullopt);
}

}  // namespace
}  // namespace twentyone
