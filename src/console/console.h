// The console: the only way in which the game reaches the screen, the
// keyboard, the speaker, the clock, the printer, the command line and the end
// of the program. It owns the screen model and keeps the tone timeline; the devices behind it are the host's.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "console/screen.h"
#include "console/text.h"

namespace twentyone {

// The printer could not take the text; nothing more of it was sent.
struct PrinterFault : std::runtime_error {
    PrinterFault() : std::runtime_error("the printer is not ready") {}
};

// Thrown to end the program; main gives the terminal back and exits with the
// code. Nothing catches it on the way up.
struct ProgramExit {
    int exitCode = 0;
};

inline constexpr double secondsPerTick = 1.0 / 18.2;

// A tone of the speaker: its pitch and its length in clock ticks.
struct Tone {
    int frequencyHz;
    float durationTicks;
};

struct Devices {
    Terminal& terminal;
    Clock& clock;
    Speaker& speaker;
    Printer& printer;
};

class Console {
public:
    Console(Devices devices, std::vector<std::string> arguments);

    void locate(int row, int column) { screen_.locate(row, column); }
    void setColour(int foreground, int background) { screen_.setColour(foreground, background); }
    void setColour(int foreground, int background, int border) {
        screen_.setColour(foreground, background, border);
    }
    void setForeground(int foreground) { screen_.setForeground(foreground); }
    void clearScreen() { screen_.clearScreen(); }
    void printText(std::string_view text) { screen_.printText(text); }
    void printLine(std::string_view text) { screen_.printLine(text); }

    Text readKey();
    void beep();
    // Waits for the tone before it to end, starts this one and returns.
    void tone(int frequencyHz, float durationTicks);
    void tone(Tone tone) { this->tone(tone.frequencyHz, tone.durationTicks); }
    Text clockText();
    Text commandArgument() const;
    [[noreturn]] void exitProgram();
    void printerLine(std::string_view text);
    void printerText(std::string_view text);
    // Seconds since 1970 (UTC), for the times the history keeps and the
    // drill's schedule.
    std::int64_t unixSeconds() { return devices_.clock.unixSeconds(); }

    // Brings the picture up to date without waiting, before work that takes
    // a while.
    void refresh() { devices_.terminal.show(screen_); }

    // The waits on which the key reading and the pause rest. Each brings the
    // picture up to date first.
    double monotonicSeconds() { return devices_.clock.monotonicSeconds(); }
    void waitUntil(double deadline);
    void waitForKey();

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

private:
    Devices devices_;
    std::vector<std::string> arguments_;
    Screen screen_;
    double toneEndsAt_ = 0;
};

// The mode text that the command line's words make: joined by single
// blanks, the leading blanks taken off, upper-cased.
Text commandArgumentOf(const std::vector<std::string>& arguments);

// Prints the text as one item at the row and column and ends the line.
inline void printAt(Console& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.printLine(text);
}

}  // namespace twentyone
