// The speaker through the sound card: square waves on an SDL audio device.
//
// The device is opened on a thread of its own, so the first picture never
// waits for it; tones asked for meanwhile are kept and sound when the device
// opens in time. The pace of the program comes from the console's tone
// timeline, never from the device: a device that does not open, fails or
// disappears leaves the program silent and on time. The bell is the short
// beep of a PC console on the device, or the terminal's bell without one.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "console/devices.h"
#include "platform/curses_terminal.h"
#include "platform/square_wave.h"

namespace twentyone::platform {

class SdlSpeaker final : public Speaker {
public:
    // Starts opening the device and returns at once.
    SdlSpeaker(Clock& clock, CursesTerminal& terminal);
    // Lets the last tone finish, then closes the device.
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void playTone(int frequencyHz, double startSeconds, double durationSeconds) override;
    void beep() override;

    static constexpr int beepFrequencyHz = 800;
    static constexpr double beepSeconds = 0.125;

private:
    enum class State { opening, open, failed };

    void open();
    bool deviceLost();
    void fill(std::int16_t* samples, int count);
    double keepInStep(double now);
    double toneDelaySeconds() const { return 4 * bufferSeconds_; }
    static void fillCallback(void* self, std::uint8_t* stream, int length);

    Clock& clock_;
    CursesTerminal& terminal_;
    std::mutex mutex_;  // between the program and the audio callback
    State state_ = State::opening;
    std::vector<ScheduledTone> early_;  // asked for before the device opened
    std::optional<SquareWaveRenderer> renderer_;
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    double bufferSeconds_ = 0;
    // The moment sample 0 is heard; the audio callback alone moves it.
    std::optional<double> origin_;
    double lastToneEndsAt_ = 0;
    bool audioStarted_ = false;
    std::thread opener_;
};

}  // namespace twentyone::platform
