#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/ascii_case.h"

namespace twentyone {
namespace {

// A wait for the tone before that ends later than this has not just
// overslept: the tune was broken off (the program was suspended or starved).
constexpr double lateWakeSeconds = 0.1;

}  // namespace

Console::Console(Devices devices, std::vector<std::string> arguments)
    : devices_(devices), arguments_(std::move(arguments)) {}

Text Console::readKey() { return devices_.terminal.readKey(); }

void Console::beep() { devices_.speaker.beep(); }

void Console::tone(int frequencyHz, float durationTicks) {
    // A tone asked for while the one before still sounds carries its tune on:
    // it starts exactly where that one ends, however late the wait below
    // wakes. A tone asked for later, or after a wait so late that the
    // program was stopped or starved, starts now, so the timeline never
    // lags behind the clock.
    const bool followsOn = monotonicSeconds() < toneEndsAt_;
    waitUntil(toneEndsAt_);
    const double now = monotonicSeconds();
    const double start = followsOn && now - toneEndsAt_ <= lateWakeSeconds ? toneEndsAt_ : now;
    const double duration = static_cast<double>(durationTicks) * secondsPerTick;
    devices_.speaker.playTone(frequencyHz, start, duration);
    toneEndsAt_ = start + duration;
}

Text Console::clockText() {
    TimeOfDay time = devices_.clock.timeOfDay();
    if (time.hundredths >= 50) {
        const int seconds = (time.hours * 3600 + time.minutes * 60 + time.seconds + 1) % 86400;
        time.hours = seconds / 3600;
        time.minutes = seconds / 60 % 60;
        time.seconds = seconds % 60;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    return text;
}

Text Console::commandArgument() const { return commandArgumentOf(arguments_); }

Text commandArgumentOf(const std::vector<std::string>& arguments) {
    Text joined;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += arguments[i];
    }
    joined.erase(0, std::min(joined.find_first_not_of(' '), joined.size()));
    return upperCased(joined);
}

void Console::exitProgram() {
    devices_.terminal.show(screen_);
    throw ProgramExit{0};
}

void Console::printerLine(std::string_view text) {
    Text line(text);
    line += "\r\n";
    printerText(line);
}

void Console::printerText(std::string_view text) {
    if (!devices_.printer.send(text)) throw PrinterFault();
}

void Console::waitUntil(double deadline) {
    devices_.terminal.show(screen_);
    while (monotonicSeconds() < deadline) devices_.terminal.sleepUntil(deadline);
}

void Console::waitForKey() {
    devices_.terminal.show(screen_);
    devices_.terminal.waitForKey(forever);
}

}  // namespace twentyone
