#include "console/key_reading.h"

#include <gtest/gtest.h>

#include "memory_devices.h"
#include "pc_keys.h"

namespace twentyone {
namespace {

using testing::TestConsole;

using namespace testing::keys;

TEST(WaitKey, NormalisesTheKeyAndCountsItsMatches) {
    struct Case {
        Text key;
        Text allowed;
        Text lastKey;
        float matches;
    };
    const Case cases[] = {
        {f1, "HS123", "1", 1},    {f2, "HS123", "2", 1},
        {f3, "HS123", "3", 1},    {"s", "HS123", "S", 1},
        {"H", "HS123", "H", 1},   {"\r", "HS123\r", "\r", 1},
        {"\r", "HS123", "\r", 0}, {";", "HS123", ";", 0},  // the ";" key itself is not F1
        {";", ";", ";", 1},       {upArrow, "HS123", upArrow, 0},
        {f4, "HS123", f4, 0},     {"x", "", "X", 0},
        {"H", "HH", "H", 2},      {Text(1, '\x1b'), "\x1b", Text(1, '\x1b'), 1},
    };
    for (const auto& c : cases) {
        TestConsole t;
        GameState game;
        game.allowedKeys = c.allowed;
        t.terminal.type(c.key);
        waitKey(game, t.console);
        SCOPED_TRACE(::testing::Message() << "key " << ::testing::PrintToString(c.key) << " allowed "
                                          << ::testing::PrintToString(c.allowed));
        EXPECT_EQ(game.lastKey, c.lastKey);
        EXPECT_EQ(game.keyMatches, c.matches);
        ASSERT_EQ(t.speaker.tones.size(), 1U);
        const bool accepted = c.matches > 0;
        EXPECT_EQ(t.speaker.tones[0].frequencyHz, accepted ? 800 : 200);
        EXPECT_NEAR(t.speaker.tones[0].durationSeconds, (accepted ? 0.3 : 0.75) / 18.2, 1e-6);
    }
}

TEST(WaitKey, TakesKeysInTheOrderTypedAndReturnsWhileTheToneSounds) {
    TestConsole t;
    GameState game;
    t.terminal.typeText("ab");
    const double start = t.clock.now;
    waitKey(game, t.console);
    EXPECT_EQ(game.lastKey, "A");
    EXPECT_DOUBLE_EQ(t.clock.now, start);
    waitKey(game, t.console);
    EXPECT_EQ(game.lastKey, "B");
}

TEST(WaitKey, BlocksUntilAKeyComes) {
    TestConsole t;
    GameState game;
    const double typedAt = t.clock.now + 3;
    t.terminal.type("q", typedAt);
    waitKey(game, t.console);
    EXPECT_EQ(game.lastKey, "Q");
    EXPECT_DOUBLE_EQ(t.clock.now, typedAt);
    EXPECT_GE(t.terminal.shows, 1);  // the picture was up to date while it waited
}

TEST(Pause, LastsThePauseLengthOnTheMonotonicClock) {
    for (const float seconds : {0.25F, 0.1F}) {
        TestConsole t;
        GameState game;
        game.pauseSeconds = seconds;
        const double start = t.clock.now;
        pause(game, t.console);
        EXPECT_NEAR(t.clock.now - start, seconds, 1e-6);
    }
}

TEST(Pause, EndsOnTimeAcrossMidnight) {
    TestConsole t;
    GameState game;
    game.pauseSeconds = 0.25F;
    t.clock.secondsAtMidnight = t.clock.now - (86400 - 0.1);  // 23:59:59.90
    const double start = t.clock.now;
    pause(game, t.console);
    EXPECT_NEAR(t.clock.now - start, 0.25, 1e-6);
    EXPECT_EQ(t.console.clockText(), "00:00:00");
}

TEST(Pause, KeysTypedDuringAPauseWaitForTheNextWaitKey) {
    TestConsole t;
    GameState game;
    game.pauseSeconds = 0.25F;
    t.terminal.type("s", t.clock.now + 0.1);
    pause(game, t.console);
    pause(game, t.console);
    waitKey(game, t.console);
    EXPECT_EQ(game.lastKey, "S");
}

}  // namespace
}  // namespace twentyone
