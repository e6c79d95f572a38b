#include "rules/cell_memory.h"

#include <gtest/gtest.h>

namespace twentyone {
namespace {

constexpr double day = secondsPerDay;

TEST(CellMemory, TheFirstMemoryFollowsTheGradeOfTheFirstChoice) {
    const struct {
        Grade grade;
        double stabilityDays;
        double difficulty;
    } rows[] = {{Grade::again, 0.4, 6.81},
                {Grade::hard, 0.6, 5.87},
                {Grade::good, 2.4, 4.93},
                {Grade::easy, 5.8, 3.99}};
    for (const auto& row : rows) {
        const MemoryState memory = firstMemory(row.grade, 100);
        EXPECT_DOUBLE_EQ(memory.stabilityDays, row.stabilityDays);
        EXPECT_NEAR(memory.difficulty, row.difficulty, 1e-12);
        EXPECT_EQ(memory.lastSeconds, 100);
    }
}

// The stability is the time after which recall has fallen to 90 %, the
// desired retention: that is when the cell falls due.
TEST(CellMemory, RecallFallsToTheRetentionAfterTheStability) {
    const MemoryState memory = firstMemory(Grade::good, 5 * day);
    EXPECT_DOUBLE_EQ(recallChance(memory, 5 * day), 1);
    EXPECT_DOUBLE_EQ(dueSeconds(memory), 7.4 * day);
    EXPECT_NEAR(recallChance(memory, 7.4 * day), desiredRetention, 1e-12);
    EXPECT_NEAR(recallChance(memory, 5 * day + 9 * 2.4 * day), 0.5, 1e-12);
}

// Right first choices, each on the day it falls due, push the next showing
// out further each time: about 2, 8, 24 and 65 days.
TEST(CellMemory, RightChoicesOnTheirDaysGiveAnExpandingSchedule) {
    MemoryState memory = firstMemory(Grade::good, 0);
    const double intervalsDays[] = {8.036, 23.970, 64.755};
    for (const double intervalDays : intervalsDays) {
        memory = memoryAfter(memory, Grade::good, dueSeconds(memory));
        EXPECT_NEAR(memory.stabilityDays, intervalDays, 1e-3);
    }
}

TEST(CellMemory, SpacingCountsAndAMissDropsTheStability) {
    const MemoryState known = firstMemory(Grade::good, 0);
    const double sameSitting = memoryAfter(known, Grade::good, 600).stabilityDays;
    const double nextDay = memoryAfter(known, Grade::good, day).stabilityDays;
    const double nextDaySlowly = memoryAfter(known, Grade::hard, day).stabilityDays;
    EXPECT_LT(sameSitting, known.stabilityDays * 1.01);  // a repeat in one sitting adds almost nothing
    EXPECT_GT(nextDay, known.stabilityDays * 1.5);
    EXPECT_LT(nextDaySlowly, nextDay);
    EXPECT_GT(nextDaySlowly, known.stabilityDays);
    const MemoryState missed = memoryAfter(known, Grade::again, day);
    EXPECT_LT(missed.stabilityDays, known.stabilityDays / 2);
    EXPECT_GT(missed.difficulty, known.difficulty);
}

TEST(CellMemory, AFirstChoiceIsGradedByRightAndTime) {
    EXPECT_EQ(gradeOf({false, 1, 0, 0}), Grade::again);
    EXPECT_EQ(gradeOf({false, 30, 0, 0}), Grade::again);
    EXPECT_EQ(gradeOf({true, slowAnswerSeconds, 0, 0}), Grade::good);
    EXPECT_EQ(gradeOf({true, slowAnswerSeconds + 1, 0, 0}), Grade::hard);
}

TEST(CellMemory, TheCellKeepsItsMissItsRunOfRightChoicesAndTheLastFive) {
    CellMemory cell;
    const bool choices[] = {true, false, true, true, true, true, true, false};
    const struct {
        bool missed;
        int rightInARow;
        int missesOfLastFive;
    } after[] = {{false, 1, 0}, {true, 0, 1},  {false, 1, 1}, {false, 2, 1},
                 {false, 3, 1}, {false, 4, 1}, {false, 5, 0}, {true, 0, 1}};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        cell =
            cellAfter(cell, {choices[i], 2, static_cast<double>(i) * day, static_cast<std::int64_t>(i + 1)});
        ASSERT_TRUE(cell.memory);
        EXPECT_EQ(cell.missed, after[i].missed) << i;
        EXPECT_EQ(cell.rightInARow, after[i].rightInARow) << i;
        EXPECT_EQ(missesOfLastFive(cell), after[i].missesOfLastFive) << i;
    }
    EXPECT_EQ(cell.missedInHand, 8);
    EXPECT_EQ(cell.memory->lastSeconds, 7 * day);
}

}  // namespace
}  // namespace twentyone
