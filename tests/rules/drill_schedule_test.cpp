#include "rules/drill_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "rules/drill_cell.h"
#include "rules/odds.h"

namespace twentyone {
namespace {

constexpr double day = secondsPerDay;
constexpr double secondsPerHand = 20;

const std::vector<double>& costs() {
    static const std::vector<double> table = drillCosts(computeOdds());
    return table;
}

std::size_t indexOf(const ChartCell& cell) {
    const std::vector<ChartCell> cells = drillCells();
    return static_cast<std::size_t>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
}

// A drill on the virtual clock: each hand starts in the cell the schedule
// picks and asks one first choice there, right unless the cell is in
// `misses`, whose count of misses left goes down by one.
struct VirtualDrill {
    DrillSchedule schedule = newDrillSchedule();
    double nowSeconds = 0;
    std::map<ChartCell, int> misses;

    ChartCell playHand() {
        const ChartCell cell = schedule.cells[nextScheduledCell(schedule, costs(), nowSeconds)];
        countDrillHand(schedule);
        int& left = misses[cell];
        recordFirstChoice(schedule, cell, left == 0, 2, nowSeconds);
        if (left > 0) --left;
        nowSeconds += secondsPerHand;
        return cell;
    }
};

// Every cell met once and right, an hour before the start; the clock at 0.
VirtualDrill drillOfAKnownLearner() {
    VirtualDrill drill;
    drill.nowSeconds = -3600;
    for (std::size_t i = 0; i < drill.schedule.cells.size(); ++i) drill.playHand();
    drill.nowSeconds = 0;
    return drill;
}

TEST(DrillSchedule, TheSteadyRowsAreThoseWhoseAnswerAnyoneGives) {
    for (int total = lowestDrillHard; total <= highestDrillTotal; ++total) {
        EXPECT_EQ(isSteadyRow(false, total), total <= 11 || total >= 17) << "hard " << total;
        EXPECT_EQ(answerNeverChanges(false, total), total <= 11 || total >= 17) << "hard " << total;
    }
    for (int total = lowestDrillSoft; total <= highestDrillTotal; ++total) {
        EXPECT_EQ(isSteadyRow(true, total), total >= 19) << "soft " << total;
        EXPECT_EQ(answerNeverChanges(true, total), total != 18) << "soft " << total;
    }
}

// The first 260 hands meet every cell once: the rows whose answer changes
// first, and in them the closest calls first.
TEST(DrillSchedule, ANewLearnerMeetsEveryCellOnce) {
    VirtualDrill drill;
    drill.misses = {{{false, 16, 10}, 1}, {{true, 18, 1}, 1}};  // their misses come back in between
    std::set<ChartCell> met;
    std::vector<ChartCell> firsts;
    for (int hand = 0; hand < 262; ++hand) {
        const ChartCell cell = drill.playHand();
        if (met.insert(cell).second) firsts.push_back(cell);
    }
    EXPECT_EQ(met.size(), drillCells().size());
    for (std::size_t i = 0; i < firsts.size(); ++i)
        EXPECT_EQ(isSteadyRow(firsts[i].soft, firsts[i].total), i >= 120) << i;
    EXPECT_LT(costs()[indexOf(firsts[0])], 0.01);
}

// A miss comes back five hands later and again until it is right; this
// run's choices count at once, with nothing read again.
TEST(DrillSchedule, AMissComesBackWithinFiveHandsUntilItIsRight) {
    VirtualDrill drill = drillOfAKnownLearner();
    const ChartCell missed{false, 16, 10};
    drill.schedule.memories[indexOf(missed)] = {};  // not met yet: it comes first
    drill.misses[missed] = 2;
    std::vector<int> shown;
    for (int hand = 1; hand <= 20; ++hand) {
        if (drill.playHand() == missed) shown.push_back(hand);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 11}));
    EXPECT_FALSE(drill.schedule.memories[indexOf(missed)].missed);
}

// After a right first choice the cell waits for its day; on that day it
// comes first, and each further right choice pushes it out further.
TEST(DrillSchedule, ARightAnswerGoesOutAndComesBackOnItsDay) {
    VirtualDrill drill = drillOfAKnownLearner();
    const ChartCell cell{false, 12, 3};
    const std::size_t index = indexOf(cell);
    double previousInterval = 0;
    for (int review = 0; review < 3; ++review) {
        DrillSchedule& schedule = drill.schedule;
        const double due = dueSeconds(*schedule.memories[index].memory);
        const double interval = due - schedule.memories[index].memory->lastSeconds;
        EXPECT_GT(interval, previousInterval + day);
        previousInterval = interval;
        // Everything else just seen, so nothing but this cell can be due.
        for (std::size_t i = 0; i < schedule.cells.size(); ++i) {
            if (i != index) schedule.memories[i].memory->lastSeconds = due;
        }
        const auto urgencyAt = [&](double seconds) {
            for (const ScheduledCell& scheduled : drillOrder(schedule, costs(), seconds))
                if (scheduled.cell == index) return scheduled.urgency;
            return Urgency::waiting;
        };
        EXPECT_EQ(urgencyAt(due - 3600), Urgency::weakest);
        EXPECT_EQ(urgencyAt(due), Urgency::due);
        drill.nowSeconds = due;
        EXPECT_EQ(drill.playHand(), cell);
    }
    EXPECT_GT(previousInterval, 20 * day);
}

TEST(DrillSchedule, ASteadyCellRetiresAfterThreeRightAndComesBackRarely) {
    const struct {
        ChartCell cell;
        bool retires;
    } rows[] = {{{false, 10, 6}, true},
                {{false, 19, 1}, true},
                {{true, 20, 9}, true},
                {{false, 16, 10}, false},
                {{true, 17, 2}, false}};
    for (const auto& row : rows) {
        DrillSchedule schedule = newDrillSchedule();
        const std::size_t index = indexOf(row.cell);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(isRetired(schedule, index));
            countDrillHand(schedule);
            recordFirstChoice(schedule, row.cell, true, 2, i * day);
        }
        EXPECT_EQ(isRetired(schedule, index), row.retires);
        const auto urgencyAt = [&](double seconds) {
            for (const ScheduledCell& scheduled : drillOrder(schedule, costs(), seconds))
                if (scheduled.cell == index) return scheduled.urgency;
            return Urgency::waiting;
        };
        const double lastSeconds = 2 * day;
        EXPECT_EQ(urgencyAt(lastSeconds + 59 * day), row.retires ? Urgency::waiting : Urgency::due);
        if (!row.retires) continue;
        EXPECT_EQ(urgencyAt(lastSeconds + retiredRestDays * day), Urgency::rested);
        // A miss brings it back at once, five hands later.
        countDrillHand(schedule);
        recordFirstChoice(schedule, row.cell, false, 2, 70 * day);
        EXPECT_FALSE(isRetired(schedule, index));
        for (int i = 0; i < 4; ++i) countDrillHand(schedule);
        EXPECT_EQ(urgencyAt(70 * day + 100), Urgency::missed);
    }
}

// When nothing is due the lowest recall comes next; of two cells alike the
// one that gives more away.
TEST(DrillSchedule, WhenNothingIsDueTheLowestRecallComesNextAndCostBreaksTies) {
    VirtualDrill drill = drillOfAKnownLearner();
    DrillSchedule& schedule = drill.schedule;
    const std::size_t older = indexOf({false, 13, 2});
    const std::size_t dearer = indexOf({false, 15, 10});
    const std::size_t cheaper = indexOf({false, 16, 10});
    ASSERT_GT(costs()[dearer], costs()[cheaper]);
    for (CellMemory& cell : schedule.memories) cell.memory->lastSeconds = 0;
    schedule.memories[older].memory->lastSeconds = -600;
    EXPECT_EQ(nextScheduledCell(schedule, costs(), 3600), older);
    schedule.memories[older].memory->lastSeconds = 0;
    const std::vector<ScheduledCell> order = drillOrder(schedule, costs(), 3600);
    EXPECT_EQ(order.front().urgency, Urgency::weakest);
    const auto place = [&](std::size_t cell) {
        return std::find_if(order.begin(), order.end(),
                            [&](const ScheduledCell& s) { return s.cell == cell; }) -
               order.begin();
    };
    EXPECT_LT(place(dearer), place(cheaper));
}

// The first two days of three learners: each weak cell is missed on its
// first, third (and for the learner who stands on 16, second and fourth)
// showing, every other cell is right. The drill spends its hands on the
// weak cells (ordinary play deals the five hard 16s 5.4 % of the time) and
// none on the steady rows yet.
TEST(DrillSchedule, TheFirstDaysGoToTheLearnersWeakCells) {
    const auto beginnerWeak = [](const ChartCell& cell) {
        return cell.soft
                   ? cell.total <= 18
                   : cell.total >= 12 && cell.total <= 16 && cell.dealerCard >= 2 && cell.dealerCard <= 6;
    };
    const auto nearExpertWeak = [](const ChartCell& cell) {
        return cell.soft ? cell.total == 18 && (cell.dealerCard >= 9 || cell.dealerCard == 1)
                         : cell.total == 12 && cell.dealerCard >= 2 && cell.dealerCard <= 3;
    };
    const auto standsOn16Weak = [](const ChartCell& cell) {
        return !cell.soft && cell.total == 16 && (cell.dealerCard >= 7 || cell.dealerCard == 1);
    };
    const struct {
        const char* learner;
        bool (*weak)(const ChartCell&);
        std::vector<bool> firstChoices;  // in a weak cell, by its showings
        double leastWeakShare;
    } rows[] = {{"beginner", beginnerWeak, {false, true, false}, 0.8},
                {"near-expert", nearExpertWeak, {false, true, false}, 0.12},
                {"stands on 16", standsOn16Weak, {false, false, false, false}, 0.2}};
    constexpr int hands = 120;
    for (const auto& row : rows) {
        DrillSchedule schedule = newDrillSchedule();
        std::map<ChartCell, std::size_t> showings;
        int weakHands = 0;
        int steadyHands = 0;
        for (int hand = 0; hand < hands; ++hand) {
            const double now = (hand / 60) * day + (hand % 60) * secondsPerHand;
            const ChartCell cell = schedule.cells[nextScheduledCell(schedule, costs(), now)];
            countDrillHand(schedule);
            const std::size_t showing = showings[cell]++;
            const bool weak = row.weak(cell);
            const bool right = !weak || showing >= row.firstChoices.size() || row.firstChoices[showing];
            recordFirstChoice(schedule, cell, right, 2, now);
            weakHands += weak ? 1 : 0;
            steadyHands += isSteadyRow(cell.soft, cell.total) ? 1 : 0;
        }
        EXPECT_GE(weakHands, row.leastWeakShare * hands) << row.learner;
        EXPECT_EQ(steadyHands, 0) << row.learner;
    }
}

// Each first choice reaches its own cell's memory; the 21s and totals off
// the charts change nothing.
TEST(DrillSchedule, AFirstChoiceFeedsItsOwnCell) {
    const std::vector<ChartCell> cells = drillCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DrillSchedule schedule = newDrillSchedule();
        recordFirstChoice(schedule, cells[i], true, 2, 0);
        for (std::size_t j = 0; j < cells.size(); ++j)
            ASSERT_EQ(schedule.memories[j].memory.has_value(), i == j) << i << " " << j;
    }
    DrillSchedule schedule = newDrillSchedule();
    for (const ChartCell& outside : {ChartCell{false, 21, 10}, ChartCell{true, 21, 1}, ChartCell{false, 3, 2},
                                     ChartCell{true, 11, 5}, ChartCell{false, 16, 11}})
        recordFirstChoice(schedule, outside, false, 2, 0);
    for (const CellMemory& memory : schedule.memories) EXPECT_FALSE(memory.memory.has_value());
}

}  // namespace
}  // namespace twentyone
