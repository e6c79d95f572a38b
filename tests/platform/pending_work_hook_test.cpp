// Work that waits for a lock is tried again while the program waits for
// keys, at its interval, and the waits are left alone once it is done.
#include "platform/pending_work_hook.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory_devices.h"

namespace twentyone::platform {
namespace {

// Done at the try given; records when each try came.
struct LockedOutWork final : PendingWork {
    explicit LockedOutWork(testing::VirtualClock& clock, int doneAtTry)
        : clock(clock), doneAtTry(doneAtTry) {}
    bool pending() const override { return static_cast<int>(tries.size()) < doneAtTry; }
    void retry() override { tries.push_back(clock.now); }

    testing::VirtualClock& clock;
    int doneAtTry;
    std::vector<double> tries;
};

TEST(PendingWorkHook, TriesAtItsIntervalWhileAKeyIsAwaitedAndStopsOnceDone) {
    const struct {
        int doneAtTry;
        std::vector<double> tries;  // seconds after the wait began
    } cases[] = {
        {100, {0.0, 0.25, 0.5, 0.75}},  // still locked out when the key comes at 1 s
        {2, {0.0, 0.25}},               // done at the second: the wait runs on to the key
        {0, {}},                        // nothing waits: the wait is the terminal's own
    };
    for (const auto& c : cases) {
        testing::VirtualClock clock;
        testing::ScriptedTerminal terminal(clock);
        const double start = clock.now;
        terminal.type("x", start + 1.0);
        LockedOutWork work(clock, c.doneAtTry);
        PendingWorkHook hook(terminal, clock, work, 0.25);
        Text key;
        while ((key = hook.readKey()).empty()) hook.waitForKey(forever);
        EXPECT_EQ(key, "x");
        std::vector<double> tries;
        for (const double at : work.tries) tries.push_back(at - start);
        EXPECT_EQ(tries, c.tries) << "done at try " << c.doneAtTry;
        if (c.doneAtTry == 0) {
            EXPECT_EQ(terminal.waits, 1);
        }
    }
}

// A pause is a wait too: it is cut at the tries and still lasts its length.
TEST(PendingWorkHook, APauseIsTriedInAndKeepsItsLength) {
    testing::VirtualClock clock;
    testing::ScriptedTerminal terminal(clock);
    LockedOutWork work(clock, 100);
    PendingWorkHook hook(terminal, clock, work, 0.25);
    const double start = clock.now;
    while (clock.now < start + 0.6) hook.sleepUntil(start + 0.6);
    EXPECT_EQ(work.tries.size(), 3u);
    EXPECT_DOUBLE_EQ(clock.now, start + 0.6);
}

}  // namespace
}  // namespace twentyone::platform
