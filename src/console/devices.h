// The small interfaces through which the console reaches the host. The
// terminal, the sound card and the printer implement them in src/platform;
// the tests put in-memory versions in their place.
//
// Every wait is on the monotonic clock, in seconds, and blocks in the host:
// nothing here spins.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/screen.h"
#include "console/text.h"

namespace twentyone {

inline constexpr double forever = 1e300;

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a clock that never jumps, for pauses and the tone timeline.
    virtual double monotonicSeconds() = 0;
    // The local time of day.
    virtual TimeOfDay timeOfDay() = 0;
    // Seconds since 1970 (UTC), for the times the history keeps.
    virtual std::int64_t unixSeconds() = 0;
};

// The screen, the keyboard and the waits come together: a host shows the
// picture while it waits and takes the keys that are typed meanwhile.
class Terminal {
public:
    virtual ~Terminal() = default;
    // Brings what the user sees up to date with the model.
    virtual void show(const Screen& screen) = 0;
    // The next typed key in its PC form ("" when none is waiting); never waits.
    virtual Text readKey() = 0;
    // Blocks until a key is waiting or the monotonic deadline has come.
    virtual void waitForKey(double deadline) = 0;
    // Blocks until the monotonic deadline; keys typed meanwhile are kept.
    virtual void sleepUntil(double deadline) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    // Sounds a square wave from a moment of the monotonic clock, which may
    // lie a little ahead so that the tones of a tune join without a gap.
    virtual void playTone(int frequencyHz, double startSeconds, double durationSeconds) = 0;
    virtual void beep() = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Sends the bytes; false when the printer could not take them.
    virtual bool send(std::string_view bytes) = 0;
};

}  // namespace twentyone
