#include "platform/terminal/curses_terminal.h"

#include <curses.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <string>

#include "console/console.h"
#include "platform/terminal/terminal_type.h"

namespace twentyone::platform {

CursesTerminal::CursesTerminal(Clock& clock)
    : clock_(clock), screen_(clock, signals_.readFd()), input_(clock, signals_.readFd()) {
    if (const std::string problem = terminalTypeProblem(); !problem.empty()) throw TerminalError(problem);
    screen_.startCurses();
    TerminalSuspend::leaveFlushEveryMove();
    // The keys are read by the input, never by curses: an update does not
    // look at the keyboard (a poll() every few rows) to break off early.
    typeahead(-1);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    screen_.startColours();
    input_.startDecoding(screen_.utf8());
    modes_.setProgramModes();
    screen_.captureOutput();
    screen_.layOut();
}

CursesTerminal::~CursesTerminal() { restore(); }

void CursesTerminal::restore(const Screen* leaveText) {
    if (restored_) return;
    restored_ = true;
    modes_.giveBack(screen_);
    if (leaveText != nullptr) screen_.leaveText(*leaveText);
}

void CursesTerminal::show(const Screen& screen) { screen_.show(screen); }

// Keys typed while the terminal is too small wait until the picture shows.
Text CursesTerminal::readKey() {
    takeWaiting(input_.waitingNow());
    if (screen_.tooSmall()) return "";
    return input_.takeKey();
}

void CursesTerminal::waitForKey(double deadline) { wait(deadline, true); }

void CursesTerminal::sleepUntil(double deadline) { wait(deadline, false); }

void CursesTerminal::ringBell() { screen_.ringBell(); }

// The one place where the program waits. poll() sleeps until a key, a
// signal, the deadline or the next change of the blinking; while the
// terminal is too small the program holds still until it grows. What has
// come is taken after the poll that saw it: keys that were waiting before
// the wait end that poll at once.
void CursesTerminal::wait(double deadline, bool untilKey) {
    TerminalInput::Waiting waiting{false, false};
    for (;;) {
        takeWaiting(waiting);
        const double now = clock_.monotonicSeconds();
        if (!screen_.tooSmall() && ((untilKey && input_.anyKey()) || now >= deadline)) return;
        screen_.present();
        const double until = screen_.tooSmall() ? forever : deadline;
        waiting = input_.pollBeside(sleepMsUntil(until, now), -1, 0).waiting;
    }
}

// Beside the printer's device or connection, as wait() is beside the
// deadline; a key typed meanwhile does not end it.
bool CursesTerminal::waitForPrinter(int fd, short events, int timeoutMs) {
    const double deadline = clock_.monotonicSeconds() + timeoutMs / 1000.0;
    TerminalInput::Waiting waiting = input_.waitingNow();
    for (;;) {
        takeWaiting(waiting);
        screen_.present();
        // Polled at least once, so that even a wait of 0 ms sees a terminal
        // that has been closed.
        const TerminalInput::PollResult polled =
            input_.pollBeside(sleepMsUntil(deadline, clock_.monotonicSeconds()), fd, events);
        if (polled.besideEvents != 0) return true;  // ready, or a fault the next write reports
        if (clock_.monotonicSeconds() >= deadline) return false;
        waiting = polled.waiting;
    }
}

// How long a wait may sleep: until its deadline, the next change of the
// blinking or the end of a pending key sequence; -1 when nothing ends it.
int CursesTerminal::sleepMsUntil(double deadline, double now) const {
    const double wakeAt = std::min({deadline, input_.pendingSequenceEnds(), screen_.nextBlinkChange()});
    if (wakeAt >= forever) return -1;
    return static_cast<int>(std::ceil(std::max(0.0, wakeAt - now) * 1000.0));
}

void CursesTerminal::takeWaiting(TerminalInput::Waiting waiting) {
    input_.readKeys(waiting.keys);
    if (waiting.signals) takeSignals();
}

// A resize and a continue draw everything afresh; Ctrl-Z gives the terminal
// back and stops; every other signal ends the program with its code.
void CursesTerminal::takeSignals() {
    for (int signal = signals_.take(); signal != 0; signal = signals_.take()) {
        switch (signal) {
            case SIGWINCH:
                screen_.layOut();
                break;
            case SIGCONT:
                modes_.resume();
                screen_.layOut();
                break;
            case SIGTSTP:
                modes_.suspend(screen_);
                break;
            default:
                throw ProgramExit{exitCodeOf(signal)};
        }
    }
}

}  // namespace twentyone::platform
