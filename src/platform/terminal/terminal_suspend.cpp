#include "platform/terminal/terminal_suspend.h"

#include <curses.h>
#include <unistd.h>

#include "platform/signals.h"

namespace twentyone::platform {

TerminalSuspend::TerminalSuspend() {
    if (termios modes{}; tcgetattr(STDOUT_FILENO, &modes) == 0) shellModes_ = modes;
}

// Until curses has come back once from endwin(), it takes the screen to be
// still starting and writes its output after every cursor move: a frame of
// a few changed places went out in as many writes, which the terminal could
// show half drawn. Leaving and coming back at once, before the colours start
// (so that coming back resets none of the terminal's), puts it in its
// running state, in which a frame leaves in one write, or in pieces of its
// whole output buffer when it is larger. Its modes are the ones newterm()
// found; the program's own are set after this.
void TerminalSuspend::leaveFlushEveryMove() {
    endwin();
    refresh();
}

// Ctrl-S would stop the output, and with it every write, the one at exit
// too, until Ctrl-Q: the program's modes have no flow control (Ctrl-C,
// Ctrl-Z and Ctrl-\ keep their signals). Saved as the program's modes, so a
// stop puts the shell's back and a continue these again.
void TerminalSuspend::setProgramModes() {
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
    programModes_ = modes;
}

// endwin() for whoever holds the terminal now. A shell that has taken it
// back already (a parent in the program's job stopped first) has set its
// own modes: those stay, and SIGTTOU is held off so that giving the screen
// back cannot stop the program half way. A terminal that is no process's
// controlling terminal (a run under setsid or su -c) has no shell to take
// it: it gets the modes the program found.
void TerminalSuspend::giveBack(TerminalScreen& screen) {
    const TtouHeld held;
    const pid_t holder = tcgetpgrp(STDOUT_FILENO);
    const bool shellHasIt = holder >= 0 && holder != getpgrp();
    screen.resetScrollArea();
    curs_set(1);
    endwin();
    screen.sendLastOutput();
    if (!shellHasIt && shellModes_) tcsetattr(STDOUT_FILENO, TCSANOW, &*shellModes_);
}

// The SIGCONT that continues the program always follows in the pipe, and
// resume() comes then; a stop already answered by a continue (the shell was
// quicker) is not made at all.
void TerminalSuspend::suspend(TerminalScreen& screen) {
    if (!SignalPipe::stopWanted()) return;
    giveBack(screen);
    SignalPipe::suspendProcess();
}

// Whoever had the terminal while the program was stopped may have changed
// its modes and its screen: curses leaves and enters again and the
// program's modes are put back.
void TerminalSuspend::resume() {
    if (isendwin() == FALSE) endwin();
    tcsetattr(STDOUT_FILENO, TCSANOW, &programModes_);
    curs_set(0);
    keypad(stdscr, TRUE);  // endwin() took the terminal out of the keypad mode
}

}  // namespace twentyone::platform
