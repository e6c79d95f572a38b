// The signals that end or suspend the program, turned into bytes on a pipe
// so that the terminal's wait sees them beside the keys.
#pragma once

#include <csignal>

namespace twentyone::platform {

// The exit code of a program that a signal ended, as a shell reports it.
constexpr int exitCodeOf(int signal) { return 128 + signal; }

class SignalPipe {
public:
    // Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP,
    // SIGCONT and SIGWINCH, and ignores SIGPIPE and SIGXFSZ so a failing printer
    // is an error, not the end.
    SignalPipe();
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    int readFd() const { return fds_[0]; }
    // The next signal that arrived, or 0.
    int take();

    // Whether a stop (SIGTSTP) has arrived that no SIGCONT has answered yet:
    // under a parent in the same job the shell may already have continued
    // the job before the program comes to act on the stop.
    static bool stopWanted();
    // Stops the process as the default SIGTSTP would, unless a SIGCONT has
    // come since the stop was asked for, and returns when it is continued.
    static void suspendProcess();

    // Whether a signal that ends the program has arrived, for a wait outside
    // the terminal's (the printer's) that must give way to it.
    static bool endRequested();
    // That signal's number, or 0.
    static int endingSignal();
    // The same as a flag that a library's wait watches on its own (the
    // spooler's connect): nonzero once a signal that ends the program has
    // arrived. Only ever read.
    static int* endRequestedFlag();

private:
    int fds_[2] = {-1, -1};
};

// Holds SIGTTOU off while it lives: a terminal that a shell has taken back
// while the program gives it up must not stop the program half way.
class TtouHeld {
public:
    TtouHeld();
    ~TtouHeld();
    TtouHeld(const TtouHeld&) = delete;
    TtouHeld& operator=(const TtouHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace twentyone::platform
