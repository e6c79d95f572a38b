// The speakers of this host until the sound card is reached: tones keep
// their timeline in the console and are not heard; the bell rings in the
// terminal unless the program is muted.
#pragma once

#include "console/devices.h"
#include "platform/curses_terminal.h"

namespace twentyone::platform {

class TerminalBellSpeaker final : public Speaker {
public:
    explicit TerminalBellSpeaker(CursesTerminal& terminal) : terminal_(terminal) {}
    void playTone(int, double, double) override {}
    void beep() override { terminal_.ringBell(); }

private:
    CursesTerminal& terminal_;
};

class MuteSpeaker final : public Speaker {
public:
    void playTone(int, double, double) override {}
    void beep() override {}
};

}  // namespace twentyone::platform
