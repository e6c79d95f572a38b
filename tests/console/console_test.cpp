#include "console/console.h"

#include <gtest/gtest.h>

#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::TestConsole;

TEST(ConsoleTone, WaitsForThePreviousToneAndReturnsAtOnce) {
    TestConsole t;
    const double start = t.clock.now;
    t.console.tone(440, 5);
    EXPECT_DOUBLE_EQ(t.clock.now, start);  // the first returns at once
    t.console.tone(880, 5);
    const double fiveTicks = 5 / 18.2;
    EXPECT_NEAR(t.clock.now - start, fiveTicks, 1e-9);  // about 0.27 s
    ASSERT_EQ(t.speaker.tones.size(), 2U);
    EXPECT_EQ(t.speaker.tones[1].frequencyHz, 880);
    // The second follows the first without a gap, and the program is free
    // while it sounds.
    EXPECT_NEAR(t.speaker.tones[1].startSeconds, start + fiveTicks, 1e-9);
    EXPECT_NEAR(t.speaker.tones[1].startSeconds + t.speaker.tones[1].durationSeconds - t.clock.now, fiveTicks,
                1e-9);
}

// However late the wait for the tone before wakes, a tone asked for while
// that one sounds starts exactly where it ends; a wait so late that the
// program must have been stopped breaks the tune off, and the tone starts
// when the program goes on.
TEST(ConsoleTone, ATuneKeepsItsBeatOnAClockThatOversleeps) {
    struct Case {
        double oversleepSeconds;
        bool joins;
    };
    const Case cases[] = {{0.0004, true}, {0.0026, true}, {0.05, true}, {5, false}};
    for (const auto& c : cases) {
        TestConsole t;
        t.clock.oversleepSeconds = c.oversleepSeconds;
        const float ticks[] = {2, 2, 5};
        for (const float length : ticks) t.console.tone(700, length);
        ASSERT_EQ(t.speaker.tones.size(), 3U);
        for (std::size_t k = 1; k < 3; ++k) {
            const auto& before = t.speaker.tones[k - 1];
            const double end = before.startSeconds + before.durationSeconds;
            if (c.joins) {
                EXPECT_EQ(t.speaker.tones[k].startSeconds, end)
                    << c.oversleepSeconds << " s late, tone " << k;
            } else {
                EXPECT_DOUBLE_EQ(t.speaker.tones[k].startSeconds, end + c.oversleepSeconds) << "tone " << k;
            }
            EXPECT_NEAR(t.speaker.tones[k].durationSeconds, ticks[k] / 18.2, 1e-7);
        }
    }
}

TEST(ConsoleTone, FractionsOfATickCount) {
    TestConsole t;
    t.console.tone(100, 0.3F);
    t.console.tone(600, 0.75F);
    ASSERT_EQ(t.speaker.tones.size(), 2U);
    EXPECT_NEAR(t.speaker.tones[0].durationSeconds, 0.0165, 0.0001);
    EXPECT_NEAR(t.speaker.tones[1].durationSeconds, 0.0412, 0.0001);
}

TEST(ConsoleTone, AToneAfterSilenceStartsNow) {
    TestConsole t;
    t.console.tone(440, 1);
    t.clock.now += 10;
    t.console.tone(440, 1);
    EXPECT_DOUBLE_EQ(t.speaker.tones[1].startSeconds, t.clock.now);
}

TEST(ConsoleClock, ClockTextRoundsTheSecondsWithTheirCarry) {
    struct Case {
        double secondsSinceMidnight;
        const char* text;
    };
    const Case cases[] = {
        {10 * 3600 + 5 * 60 + 59.60, "10:06:00"},
        {10 * 3600 + 7 * 60 + 5.49, "10:07:05"},
        {10 * 3600 + 7 * 60 + 5.50, "10:07:06"},
        {9 * 3600 + 59 * 60 + 59.50, "10:00:00"},
        {0, "00:00:00"},
        // The last half second of the day belongs to the next one.
        {23 * 3600 + 59 * 60 + 59.70, "00:00:00"},
        {23 * 3600 + 59 * 60 + 59.20, "23:59:59"},
    };
    for (const auto& c : cases) {
        TestConsole t;
        t.clock.secondsAtMidnight = t.clock.now - c.secondsSinceMidnight;
        EXPECT_EQ(t.console.clockText(), c.text) << c.secondsSinceMidnight;
    }
}

TEST(ConsoleCommandLine, ArgumentsAreJoinedTrimmedOnTheLeftAndUpperCased) {
    struct Case {
        std::vector<std::string> arguments;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},         {{"a"}, "A"},      {{"  a"}, "A"},
        {{"a "}, "A "},   {{"h"}, "H"},      {{"a", "b"}, "A B"},
        {{"", "x"}, "X"}, {{"x", ""}, "X "}, {{"Mix3d-é"}, "MIX3D-é"},
    };
    for (const auto& c : cases) {
        TestConsole t(c.arguments);
        EXPECT_EQ(t.console.commandArgument(), c.text);
    }
}

TEST(ConsolePrinter, LinesEndInCarriageReturnAndLineFeed) {
    TestConsole t;
    t.console.printerLine("   ORDER FORM");
    t.console.printerText("\f");
    EXPECT_EQ(t.printer.printed, "   ORDER FORM\r\n\f");
}

TEST(ConsolePrinter, AFailingPrinterRaisesTheFaultAndKeepsWhatWasPrinted) {
    TestConsole t;
    t.printer.failAtSend = 2;
    t.console.printerLine("one");
    EXPECT_THROW(t.console.printerLine("two"), PrinterFault);
    EXPECT_THROW(t.console.printerText("\f"), PrinterFault);
    EXPECT_EQ(t.printer.printed, "one\r\n");
}

TEST(ConsoleExit, ExitProgramShowsTheLastPictureAndEndsWithCodeZero) {
    TestConsole t;
    const int showsBefore = t.terminal.shows;
    try {
        t.console.exitProgram();
        FAIL() << "exitProgram returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.exitCode, 0);
    }
    EXPECT_EQ(t.terminal.shows, showsBefore + 1);
}

}  // namespace
}  // namespace twentyone
