#include "console/key_reading.h"

#include <gtest/gtest.h>

#include "memory_devices.h"
#include "pc_keys.h"

namespace twentyone {
namespace {

using testing::TestConsole;

using namespace testing::keys;

TEST(WaitKey, NormalisesTheKeyAndTellsWhetherItIsAllowed) {
    struct Case {
        Text key;
        Text allowedKeys;
        Text taken;
        bool allowed;
    };
    const Case cases[] = {
        {f1, "HS123", "1", true},
        {f2, "HS123", "2", true},
        {f3, "HS123", "3", true},
        {"s", "HS123", "S", true},
        {"H", "HS123", "H", true},
        {"\r", "HS123\r", "\r", true},
        {"\r", "HS123", "\r", false},
        {";", "HS123", ";", false},  // the ";" key itself is not F1
        {";", ";", ";", true},
        {upArrow, "HS123", upArrow, false},
        {f4, "HS123", "4", false},
        {f4, "HS1234", "4", true},  // the seed's keys refuse F4; the casino's pairs chart
        {Text{'\0', '?'}, "HS12345", Text{'\0', '?'}, false},
        {"x", "", "X", false},  // F5
        {"H", "HH", "H", true},
        {Text(1, '\x1b'), "\x1b", Text(1, '\x1b'), true},
    };
    for (const auto& c : cases) {
        TestConsole t;
        t.terminal.type(c.key);
        const KeyPress press = waitKey(t.console, c.allowedKeys);
        SCOPED_TRACE(::testing::Message() << "key " << ::testing::PrintToString(c.key) << " allowed "
                                          << ::testing::PrintToString(c.allowedKeys));
        EXPECT_EQ(press.key, c.taken);
        EXPECT_EQ(press.allowed, c.allowed);
        ASSERT_EQ(t.speaker.tones.size(), 1U);
        EXPECT_EQ(t.speaker.tones[0].frequencyHz, c.allowed ? 800 : 200);
        EXPECT_NEAR(t.speaker.tones[0].durationSeconds, (c.allowed ? 0.3 : 0.75) / 18.2, 1e-6);
    }
}

TEST(WaitKey, TakesKeysInTheOrderTypedAndReturnsWhileTheToneSounds) {
    TestConsole t;
    t.terminal.typeText("ab");
    const double start = t.clock.now;
    EXPECT_EQ(waitKey(t.console, "").key, "A");
    EXPECT_DOUBLE_EQ(t.clock.now, start);
    EXPECT_EQ(waitKey(t.console, "").key, "B");
}

TEST(WaitKey, BlocksUntilAKeyComes) {
    TestConsole t;
    const double typedAt = t.clock.now + 3;
    t.terminal.type("q", typedAt);
    EXPECT_EQ(waitKey(t.console, "").key, "Q");
    EXPECT_DOUBLE_EQ(t.clock.now, typedAt);
    EXPECT_GE(t.terminal.shows, 1);  // the picture was up to date while it waited
}

TEST(Pause, LastsThePauseLengthOnTheMonotonicClock) {
    for (const float seconds : {0.25F, 0.1F}) {
        TestConsole t;
        const double start = t.clock.now;
        pause(t.console, seconds);
        EXPECT_NEAR(t.clock.now - start, seconds, 1e-6);
    }
}

TEST(Pause, EndsOnTimeAcrossMidnight) {
    TestConsole t;
    t.clock.secondsAtMidnight = t.clock.now - (86400 - 0.1);  // 23:59:59.90
    const double start = t.clock.now;
    pause(t.console, 0.25F);
    EXPECT_NEAR(t.clock.now - start, 0.25, 1e-6);
    EXPECT_EQ(t.console.clockText(), "00:00:00");
}

TEST(Pause, KeysTypedDuringAPauseWaitForTheNextWaitKey) {
    TestConsole t;
    t.terminal.type("s", t.clock.now + 0.1);
    pause(t.console, 0.25F);
    pause(t.console, 0.25F);
    EXPECT_EQ(waitKey(t.console, "").key, "S");
}

}  // namespace
}  // namespace twentyone
