// The terminal's modes: the shell's, found at the start and given back at
// the end and at every stop (Ctrl-Z, or SIGSTOP from outside), and the
// program's, set again when it is continued.
#pragma once

#include <termios.h>

#include <optional>

#include "platform/terminal/terminal_screen.h"

namespace twentyone::platform {

class TerminalSuspend {
public:
    // Notes the modes the program found, before curses starts.
    TerminalSuspend();

    // Puts curses, just started, in its running state (see the .cpp).
    static void leaveFlushEveryMove();
    // The program's modes, once curses has set its own: no flow control.
    void setProgramModes();

    // curses left and the shell's modes given back, the last of the output
    // sent.
    void giveBack(TerminalScreen& screen);
    // Ctrl-Z: the terminal given back and the program stopped, unless the
    // stop has been answered already.
    void suspend(TerminalScreen& screen);
    // After a stop: curses back and the program's modes again; the screen is
    // then to be drawn afresh.
    void resume();

private:
    // The modes the program found, and its own; curses sets neither once
    // its output is captured.
    std::optional<termios> shellModes_;
    termios programModes_{};
};

}  // namespace twentyone::platform
