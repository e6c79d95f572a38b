// The terminal through ncursesw, for the console: it shows the screen model
// centred in the terminal (terminal_screen.h), decodes the keys into their
// PC forms (terminal_input.h), gives the terminal back at a stop and at the
// end (terminal_suspend.h), and does every wait in poll(), with the keys,
// the signals and the blinking beside it; the waits for the terminal to
// take the output too (terminal_output.h).
#pragma once

#include "console/devices.h"
#include "console/screen.h"
#include "platform/bell.h"
#include "platform/printer_wait.h"
#include "platform/signals.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_suspend.h"
#include "platform/terminal_error.h"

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
    void takeWaiting(TerminalInput::Waiting waiting);
    void takeSignals();

    Clock& clock_;
    SignalPipe signals_;
    TerminalScreen screen_;
    TerminalSuspend modes_;
    TerminalInput input_;
    bool restored_ = false;
};

}  // namespace twentyone::platform
