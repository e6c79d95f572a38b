#include "rules/first_choice.h"

#include <gtest/gtest.h>

namespace twentyone {
namespace {

// Every decision of every run in order, its cell and its judgement, the
// run it belongs to, and its time to choose (-1 when it was not kept).
TEST(FirstChoices, EveryDecisionInOrderJudgedByItsFirstChoice) {
    const ChoiceAids warnedAndChanged{false, false, true, true, 1500};
    const ChoiceAids helpOn{true, false, false, false, 400};
    const std::vector<PastRun> runs = {
        {3, false, {{16, 16, 10, Choice::hit, Choice::stand, Choice::stand, std::nullopt, 1000}}},
        {7,
         true,
         {{13, 13, 4, Choice::stand, Choice::hit, Choice::stand, warnedAndChanged, 2000},
          {8, 18, 1, Choice::hit, Choice::hit, Choice::hit, helpOn, 2001},
          {12, 12, 4, Choice::stand, Choice::stand, Choice::stand, ChoiceAids{}, 2002}}},
    };
    const std::vector<FirstChoice> choices = firstChoicesOf(runs);
    ASSERT_EQ(choices.size(), 4U);
    const struct {
        ChartCell cell;
        bool knewIt;
        std::int64_t at;
        int ms;
        bool drill;
        std::int64_t run;
        Choice first;
    } expected[] = {
        {{false, 16, 10}, false, 1000, -1, false, 3, Choice::stand},
        {{false, 13, 4}, false, 2000, 1500, true, 7, Choice::hit},
        {{true, 18, 1}, false, 2001, 400, true, 7, Choice::hit},
        {{false, 12, 4}, true, 2002, 0, true, 7, Choice::stand},
    };
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(choices[i].cell, expected[i].cell);
        EXPECT_EQ(choices[i].knewIt, expected[i].knewIt);
        EXPECT_EQ(choices[i].unixSeconds, expected[i].at);
        EXPECT_EQ(choices[i].msToChoose, expected[i].ms);
        EXPECT_EQ(choices[i].drill, expected[i].drill);
        EXPECT_EQ(choices[i].run, expected[i].run);
        EXPECT_EQ(choices[i].first, expected[i].first);
    }
    EXPECT_EQ(choices[1].correct, Choice::stand);
}

}  // namespace
}  // namespace twentyone
