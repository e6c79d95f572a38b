// The speaker's side of the sound card: what the program, the device's
// thread (which loads SDL, opens and closes the device) and SDL's audio
// thread share, behind one mutex, its life a state machine of its own
// (device_states.h). It lives on the heap and the device's thread holds it
// as long as it runs, so a thread stuck inside SDL never reaches freed
// memory.
//
// When the end of the program cannot wait for that thread any longer, the
// speaker abandons it: from then on the audio callback renders silence
// without looking at the clock (an object of the program, soon gone), and
// the thread, should SDL ever let it go, calls nothing more of SDL and
// keeps the state (and an open device) until the process ends. A thread so
// left is blocked in a system call of the server's or the device's; the
// process's end takes it down with the rest.
//
// A device at rest is closed on a thread of its own: closing waits for
// what the device still holds to be played (about two seconds on a sound
// server with a large latency), and the next tone must not wait for that.
// It opens a new device at once; each device's callback carries the
// generation it was opened in, and putting a device to rest begins the
// next, so the callback of one at rest renders nothing. One close is on
// its way at a time.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "console/devices.h"
#include "platform/sdl_library.h"
#include "platform/sound/device_states.h"
#include "platform/sound/square_wave.h"

namespace twentyone::platform {

// Where the device's thread finds SDL: loadSdlLibrary, or a stand-in.
using SdlLoader = std::optional<SdlLibrary> (*)();

class SdlDevice : public std::enable_shared_from_this<SdlDevice> {
public:
    SdlDevice(Clock& clock, SdlLoader loadSdl) : clock_(clock), loadSdl_(loadSdl) {}

    // The device thread's whole life: loads SDL and starts its audio, opens
    // the device, lets it play, puts it to rest after each quiet spell and
    // opens another for the next tone, until the end is asked for.
    static void run(std::shared_ptr<SdlDevice> self);

    // A tone of the timeline: kept while the device opens or rests (and
    // then opens one), dropped without a device.
    void add(const ScheduledTone& tone);
    // The tone as add() takes it once a device has opened; false before
    // that and without a device.
    bool addIfOpened(const ScheduledTone& tone);
    // Waits for the tones to be heard and the device to close, until
    // giveUpAt at the latest; true when the device's thread is through,
    // false when it is left behind.
    bool end(double lastToneEndsAt, double giveUpAt);

    // From the moment the last tone has been heard to the device's rest.
    static constexpr double restAfterSeconds = 1.5;

private:
    // Where the next buffer's first sample lands on the tones' timeline,
    // and how long the callback holds back before rendering it.
    struct BufferTiming {
        double firstSampleHeardAt = 0;
        double holdBackSeconds = 0;
    };
    // The audio callback's userdata: lives as long as its device.
    struct Feed {
        SdlDevice* device;
        std::uint64_t generation;
    };

    unsigned raise(DeviceEvent event);
    bool takeTone(unsigned actions, const ScheduledTone& tone);
    void checkDeviceLost();
    bool start();
    void playUntilTheEnd(std::unique_lock<std::mutex>& lock);
    void open(std::unique_lock<std::mutex>& lock);
    void startPlaying(std::unique_lock<std::mutex>& lock);
    void waitForAQuietSpell(std::unique_lock<std::mutex>& lock);
    void rest(std::unique_lock<std::mutex>& lock);
    void finish(std::unique_lock<std::mutex>& lock, bool started);
    void closeOwnDevice(std::unique_lock<std::mutex>& lock);
    static void closeResting(std::shared_ptr<SdlDevice> self, SDL_AudioDeviceID device,
                             std::unique_ptr<Feed> feed);
    void fill(std::uint64_t generation, std::span<std::int16_t> samples);
    BufferTiming keepInStep(double now);
    double toneDelaySeconds() const { return 4 * bufferSeconds_; }
    template <typename Done>
    bool waitUntil(std::unique_lock<std::mutex>& lock, double deadline, double afterSignalSeconds, Done done);
    static void fillCallback(void* self, std::uint8_t* stream, int length);

    Clock& clock_;
    SdlLoader loadSdl_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SdlLibrary> sdl_;  // set by the device's thread before it opens
    DeviceState state_ = DeviceState::starting;
    std::vector<ScheduledTone> early_;  // kept for the device that opens
    std::optional<SquareWaveRenderer> renderer_;
    // The device the device's thread holds open; 0 while it holds none.
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Feed> feed_;    // of device_
    std::uint64_t generation_ = 1;  // the one whose device's callback renders
    // The device put to rest last is still closing on its thread.
    bool restingDeviceCloses_ = false;
    int sampleRate_ = 0;
    double bufferSeconds_ = 0;  // of the last device opened; 0 before one has
    double openedAt_ = 0;
    double lastToneEndsAt_ = 0;
    // The moment sample 0 is heard; the audio callback alone moves it.
    std::optional<double> origin_;
};

}  // namespace twentyone::platform
