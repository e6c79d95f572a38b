// The speaker of a muted program: tones keep their timeline in the console
// and nothing is heard, not even the bell. The sound card's speaker is
// SdlSpeaker (sdl_speaker.h).
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class MuteSpeaker final : public Speaker {
public:
    void playTone(int, double, double) override {}
    void beep() override {}
};

}  // namespace twentyone::platform
