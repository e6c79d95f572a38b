#include "rules/decision_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace twentyone {
namespace {

bool sameDecision(const Decision& a, const Decision& b) {
    const auto aidsOf = [](const Decision& d) {
        return d.aids ? std::vector<int>{d.aids->answerShown, d.aids->chartOpened, d.aids->warningShown,
                                         d.aids->warningChanged, d.aids->msToChoose}
                      : std::vector<int>{};
    };
    return a.hardTotal == b.hardTotal && a.softTotal == b.softTotal && a.dealerCard == b.dealerCard &&
           a.correct == b.correct && a.first == b.first && a.taken == b.taken && aidsOf(a) == aidsOf(b) &&
           a.decidedAt == b.decidedAt;
}

// Every field of every decision comes back, with its run's number and drill
// flag; runs in their numbers' order, though their lines interleave.
TEST(DecisionRecords, KeepEveryFieldOfEachDecision) {
    ChoiceAids aids{true, false, true, true, 1234};
    const Decision warned{16, 16, 10, Choice::hit, Choice::stand, Choice::hit, aids, 1766000000};
    const Decision soft{8, 18, 1, Choice::stand, Choice::stand, Choice::stand, std::nullopt, 0};
    const std::string text =
        decisionRecord(4, false, soft) + decisionRecord(2, true, warned) + decisionRecord(4, false, warned);
    const std::vector<PastRun> runs = pastRunsOf(text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].number, 2);
    EXPECT_TRUE(runs[0].drill);
    ASSERT_EQ(runs[0].decisions.size(), 1u);
    EXPECT_TRUE(sameDecision(runs[0].decisions[0], warned));
    EXPECT_EQ(runs[1].number, 4);
    EXPECT_FALSE(runs[1].drill);
    ASSERT_EQ(runs[1].decisions.size(), 2u);
    EXPECT_TRUE(sameDecision(runs[1].decisions[0], soft));
    EXPECT_TRUE(sameDecision(runs[1].decisions[1], warned));
    EXPECT_EQ(decisionRecords(runs), decisionRecord(2, true, warned) + decisionRecord(4, false, soft) +
                                         decisionRecord(4, false, warned));
}

// A new run follows the last; a run keeps its number until a later one
// passes it.
TEST(DecisionRecords, ARunsNumberIsNeverAnothersRun) {
    const std::vector<PastRun> upTo7 = {{3, false, {}}, {7, false, {}}};
    const struct {
        std::vector<PastRun> runs;
        std::int64_t current;
        std::int64_t number;
    } cases[] = {{{}, 0, 1}, {upTo7, 0, 8}, {upTo7, 7, 7}, {upTo7, 9, 9}, {upTo7, 5, 8}, {{}, 4, 4}};
    for (const auto& c : cases) EXPECT_EQ(runNumberFor(c.runs, c.current), c.number) << c.current;
}

// A damaged line (a write cut short, an edit by hand) costs its decision
// alone.
TEST(DecisionRecords, PassOverALineThatIsNoDecision) {
    const Decision kept{12, 12, 4, Choice::stand, Choice::stand, Choice::stand, std::nullopt, 5};
    const std::string good = decisionRecord(1, false, kept);
    for (const std::string& bad : {std::string("1 0 12 12 4"), good.substr(0, good.size() - 3) + "x\n",
                                   std::string("1 0 12 12 11 1 1 1 0 0 0 0 0 0 5\n"),
                                   std::string("0 0 12 12 4 1 1 1 0 0 0 0 0 0 5\n"), std::string("\n")}) {
        const std::vector<PastRun> runs = pastRunsOf(good + bad + "\n" + good);
        ASSERT_EQ(runs.size(), 1u) << bad;
        EXPECT_EQ(runs[0].decisions.size(), 2u) << bad;
    }
}

}  // namespace
}  // namespace twentyone
