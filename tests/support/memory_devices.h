// In-memory devices for tests: a virtual clock that jumps forward whenever
// the program waits, scripted keys, recorded tones and a printer that can be
// told to fail. A scenario of many hands runs in milliseconds.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/devices.h"
#include "session/decision_log.h"

namespace twentyone::testing {

class VirtualClock : public Clock {
public:
    double monotonicSeconds() override { return now; }
    TimeOfDay timeOfDay() override;
    std::int64_t unixSeconds() override { return unixAtNow; }

    double now = 1000.0;  // monotonic seconds
    std::int64_t unixAtNow = 1'700'000'000;
    double secondsAtMidnight = 0;  // the monotonic value at which the day began
    // How late every wait for a deadline wakes, as on a busy host.
    double oversleepSeconds = 0;
};

// A virtual clock whose Unix time is the one given.
inline VirtualClock clockAt(std::int64_t unixSeconds) {
    VirtualClock clock;
    clock.unixAtNow = unixSeconds;
    return clock;
}

// Thrown when the program waits for a key that the script does not have.
struct ScriptEnded {};

class ScriptedTerminal : public Terminal {
public:
    explicit ScriptedTerminal(VirtualClock& clock) : clock_(clock) {}

    // A key in its PC form, taken by the first wait at or after the moment.
    void type(Text key, double atMonotonic = 0);
    void typeText(const std::string& keys);

    void show(const Screen&) override { ++shows; }
    Text readKey() override;
    void waitForKey(double deadline) override;
    void sleepUntil(double deadline) override;

    int shows = 0;
    int waits = 0;

private:
    struct TimedKey {
        Text key;
        double at;
    };
    VirtualClock& clock_;
    std::deque<TimedKey> keys_;
};

struct RecordedTone {
    int frequencyHz;
    double startSeconds;
    double durationSeconds;
};

class RecordingSpeaker : public Speaker {
public:
    void playTone(int frequencyHz, double startSeconds, double durationSeconds) override {
        tones.push_back({frequencyHz, startSeconds, durationSeconds});
    }
    void beep() override { ++beeps; }

    std::vector<RecordedTone> tones;
    int beeps = 0;
};

class RecordingPrinter : public Printer {
public:
    bool send(std::string_view bytes) override;

    std::string printed;
    int sends = 0;
    int failAtSend = 0;  // the send (counted from 1) that fails, and every one after; 0 never
};

// Keeps every decision handed to the history, in order; reads back the runs
// a test put in `past`, then this run's decisions as one more run.
class RecordingDecisionLog : public DecisionLog {
public:
    void keep(const Decision& decision) override { kept.push_back(decision); }
    std::vector<PastRun> pastRuns() override {
        std::vector<PastRun> runs = past;
        if (!kept.empty()) runs.push_back({static_cast<std::int64_t>(past.size()) + 1, false, kept});
        return runs;
    }

    std::vector<PastRun> past;
    std::vector<Decision> kept;
};

// A console over the in-memory devices.
struct TestConsole {
    explicit TestConsole(std::vector<std::string> arguments = {});

    VirtualClock clock;
    ScriptedTerminal terminal{clock};
    RecordingSpeaker speaker;
    RecordingPrinter printer;
    RecordingDecisionLog history;
    Console console;
};

// The row as UTF-8 text, each cell's code page 437 glyph.
std::string rowText(const Screen& screen, int row);
// The cells from the column on, as UTF-8 text.
std::string cellsText(const Screen& screen, int row, int column, int count);

}  // namespace twentyone::testing
