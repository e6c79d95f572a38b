// The speaker through the page's Web Audio: each tone a square wave
// scheduled at its moment of the timeline, the beep a tone of its own. The
// page starts its audio at the first key or tap (browsers allow no sound
// before one) and holds the mute switch; the program only schedules.
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class WebSpeaker final : public Speaker {
public:
    explicit WebSpeaker(Clock& clock) : clock_(clock) {}
    void playTone(int frequencyHz, double startSeconds, double durationSeconds) override;
    // The sound card's beep: 800 Hz for an eighth of a second, at once.
    void beep() override;

    static constexpr int beepFrequencyHz = 800;
    static constexpr double beepSeconds = 0.125;

private:
    Clock& clock_;
};

}  // namespace twentyone::platform
