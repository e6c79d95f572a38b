// The way out to the terminal. curses writes into a pipe, never to the
// terminal itself; a thread of this object's own takes whatever arrives
// there into memory at once, so curses never waits. From memory it goes out
// to the terminal in poll() beside the signal pipe: a terminal that stops
// reading holds the program in a wait that a signal ends, never in a
// write() that only the terminal can end.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace twentyone::platform {

class TerminalOutput {
public:
    // terminalFd is the terminal the output goes out to; made before curses
    // starts, so that nothing can fail once it has.
    explicit TerminalOutput(int terminalFd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // From now on what is written to cursesFd collects here; the thread
    // ends once cursesFd is closed.
    void capture(int cursesFd);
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
    void collect();
    void takeWaiting();
    Outcome waitForRoom(int signalFd, int idleLimitMs) const;

    int pipe_[2] = {-1, -1};
    int terminal_ = -1;
    bool blocks_ = false;  // the description shared with the shell
    std::mutex arrivedLock_;
    std::string arrived_;  // from the pipe, not yet to be sent
    std::string pending_;  // to be sent, oldest first
    std::thread collector_;
};

}  // namespace twentyone::platform
