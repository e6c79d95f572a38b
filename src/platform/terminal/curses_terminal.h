// The terminal through ncursesw: it shows the screen model centred in the
// terminal, decodes the keys into their PC forms and does every wait in
// poll(), with the keys, the signals and the blinking beside it; the waits
// for the terminal to take the output too (platform/terminal_output.h).
#pragma once

#include <termios.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/devices.h"
#include "console/screen.h"
#include "platform/bell.h"
#include "platform/frame_diff.h"
#include "platform/keys/key_buffer.h"
#include "platform/keys/key_decoder.h"
#include "platform/printer_wait.h"
#include "platform/signals.h"
#include "platform/terminal/curses_size.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal_error.h"

struct screen;  // ncurses' own terminal record

namespace twentyone::platform {

class CursesTerminal final : public Terminal, public PrinterWait, public Bell {
public:
    explicit CursesTerminal(Clock& clock);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void show(const Screen& screen) override;
    Text readKey() override;
    void waitForKey(double deadline) override;
    void sleepUntil(double deadline) override;

    void ringBell() override;
    // The printer's waits: the picture blinks on and keys are kept meanwhile.
    bool waitForPrinter(int fd, short events, int timeoutMs) override;
    // Gives the terminal back as it was; with a screen, its text is left in
    // the terminal after the program. Safe to call more than once.
    void restore(const Screen* leaveText = nullptr);

private:
    void wait(double deadline, bool untilKey);
    int sleepMsUntil(double deadline, double now) const;
    // What a poll() found waiting: typed bytes, signals on the pipe.
    struct Arrivals {
        bool input = false;
        bool signals = false;
    };
    struct Polled {
        Arrivals arrivals;
        short events = 0;  // of the fd polled beside
    };
    Polled pollBeside(int timeoutMs, int fd, short events);
    Arrivals look() const;
    void take(Arrivals arrivals);
    bool inputWaiting() const;
    void takeInput(bool waiting);
    void queueKeys(std::vector<Text> keys);
    void takeSignals();
    void suspend();
    void resume();
    void leaveCurses();
    void leaveFlushEveryMove();
    void withoutFlowControl();
    void resetScrollArea();
    void sendOutput();
    void sendLastOutput();
    bool setCursesSize();
    void layOut();
    void present();
    void drawCell(int row, int column, Cell cell, bool blinkHidden);
    void drawTooSmallMessage();
    short pairFor(int foreground, int background);
    void writeLeftText(const Screen& screen);

    Clock& clock_;
    SignalPipe signals_;
    CursesSize sizeForCurses_;
    struct {
        int rows = screenRows;
        int columns = screenColumns;
    } cursesSize_;
    // The modes the program found, and its own; curses sets neither once
    // its output is captured.
    std::optional<termios> shellModes_;
    termios programModes_{};
    std::optional<TerminalOutput> output_;
    std::FILE* cursesOutput_ = nullptr;
    ::screen* curses_ = nullptr;
    bool utf8_ = false;
    int colours_ = 0;
    bool restored_ = false;

    Screen model_;
    ShownFrame shown_{};
    std::vector<CellPlace> changed_;
    std::array<std::array<short, 8>, 16> pairs_{};
    short nextPair_ = 1;
    int top_ = 0;
    int left_ = 0;
    int shownBorder_ = -1;
    bool tooSmall_ = false;
    double nextBlinkChange_ = 0;

    KeyDecoder keyDecoder_;
    KeyBuffer keys_;
};

}  // namespace twentyone::platform
