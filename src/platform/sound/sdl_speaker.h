// The speaker through the sound card: square waves on an SDL audio device.
//
// The device is opened on a thread of its own, once the first picture is out
// (openDevice), so the first picture never waits for it nor for loading SDL
// (sdl_library.h); tones asked for meanwhile are kept and sound when the
// device opens in time. A missing or broken SDL is a device that does not
// open. After a quiet spell (SdlDevice::restAfterSeconds) the device is
// closed, on a thread of its own, so that no audio thread wakes while
// nothing sounds; the next tone opens a new device at once, even while the
// old one is still closing (a sound server with a large latency drains it
// for seconds), and sounds a few milliseconds late at most. The pace of the program comes from
// the console's tone timeline, never from the device: a device that does not
// open, fails or disappears leaves the program silent and on time. The bell
// is the short beep of a PC console on the device, or the terminal's bell
// without one.
//
// A sound server or device can hang inside SDL for good (a server that
// takes the connection and never answers, a device that never takes a
// sample). The end of the program therefore waits for it only a bounded
// time, and gives way at once to a signal that ends the program; a thread
// still stuck in SDL then is left behind for the process's end (see
// sdl_device.h).
#pragma once

#include <memory>
#include <thread>

#include "console/devices.h"
#include "platform/bell.h"
#include "platform/sdl_library.h"
#include "platform/sound/sdl_device.h"

namespace twentyone::platform {

class SdlSpeaker final : public Speaker {
public:
    // Opens nothing yet: openDevice does.
    SdlSpeaker(Clock& clock, Bell& bell, SdlLoader loadSdl = loadSdlLibrary);
    // Lets the last tone finish, then closes the device: all in all at most
    // the rest of the last tone and endGraceSeconds, and no more than
    // a moment after a signal that ends the program.
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Starts loading SDL and opening the device, and returns at once; the
    // calls after the first do nothing.
    void openDevice();

    void playTone(int frequencyHz, double startSeconds, double durationSeconds) override;
    void beep() override;

    static constexpr int beepFrequencyHz = 800;
    static constexpr double beepSeconds = 0.125;
    static constexpr double endGraceSeconds = 0.5;

private:
    Clock& clock_;
    Bell& bell_;
    // Shared with the device's thread, which may outlive the speaker.
    std::shared_ptr<SdlDevice> device_;
    double lastToneEndsAt_ = 0;
    std::thread deviceThread_;  // from openDevice on
};

}  // namespace twentyone::platform
