// What the terminal sends: its bytes read straight from the descriptor
// (never through curses, so that the decoder sees every escape sequence
// whole), decoded into the PC's key forms and kept in the key buffer, and
// the polls that look for them beside the signal pipe and a printer's
// descriptor.
#pragma once

#include <vector>

#include "console/devices.h"
#include "platform/keys/key_buffer.h"
#include "platform/keys/key_decoder.h"

namespace twentyone::platform {

class TerminalInput {
public:
    TerminalInput(Clock& clock, int signalFd) : clock_(clock), signalFd_(signalFd) {}

    // Once curses has started: the keys' sequences come from the terminal's
    // description, the characters from the locale's encoding.
    void startDecoding(bool utf8);

    // What has come to be read: bytes from the terminal, signals on the pipe.
    struct Waiting {
        bool keys = false;
        bool signals = false;
    };
    // What a poll found: what waits to be read, and what it said of the
    // descriptor polled beside.
    struct PollResult {
        Waiting waiting;
        short besideEvents = 0;
    };
    // Sleeps in poll() beside the keys, the signals and fd (none when
    // negative); a closed terminal ends the program as its hang-up does.
    PollResult pollBeside(int timeoutMs, int fd, short events) const;
    // The same without waiting.
    Waiting waitingNow() const;

    // Reads what the terminal has sent, when a poll has found it there, and
    // decodes it; a pending sequence whose time is up is decoded as it is.
    void readKeys(bool waiting);

    bool anyKey() const { return !keys_.empty(); }
    // The next key typed, or "" when none is waiting.
    Text takeKey() { return keys_.take(); }
    // When a pending key sequence's time is up; forever when none is pending.
    double pendingSequenceEnds() const { return keyDecoder_.deadline(); }

private:
    bool bytesWaiting() const;
    void queueKeys(std::vector<Text> keys);

    Clock& clock_;
    int signalFd_;
    KeyDecoder keyDecoder_;
    KeyBuffer keys_;
};

}  // namespace twentyone::platform
