// The way out to the terminal. curses writes into memory, never to the
// terminal itself, and what it has written goes out from there in poll()
// beside the signal pipe: a terminal that stops reading holds the program
// in a wait that a signal ends, never in a write() that only the terminal
// can end.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace twentyone::platform {

class TerminalOutput {
public:
    // terminalFd is the terminal the output goes out to; made before curses
    // starts, so that nothing can fail once it has.
    explicit TerminalOutput(int terminalFd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // From now on what is written to cursesFd collects in memory.
    void capture(int cursesFd) const;
    // The program's own text, after what curses has written.
    void append(std::string_view bytes);

    enum class Outcome { sent, signalled, gone, stalled };
    // Sends what has collected, oldest first. Returns once it is all out;
    // when signalFd (none when negative) has something to read, leaving the
    // rest for the next time; when the terminal is gone; or, with an
    // idleLimitMs that is not negative, when the terminal has taken nothing
    // for that long.
    Outcome send(int signalFd, int idleLimitMs = -1);

private:
    Outcome waitForRoom(int signalFd, int idleLimitMs) const;
    void startOver(off_t end);

    int memory_ = -1;
    int terminal_ = -1;
    bool blocks_ = false;  // the description shared with the shell
    off_t sent_ = 0;
};

}  // namespace twentyone::platform
