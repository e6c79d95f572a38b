// The speaker's devices as SDL's audio runs them, with a stand-in for SDL
// whose audio callbacks the test calls itself, as SDL's audio threads would.
#include "platform/sound/sdl_speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/system_clock.h"

namespace twentyone::platform {
namespace {

using namespace std::chrono_literals;

// What SDL's audio has been asked for. SDL's functions carry no pointer
// of the caller's, so the stand-in's state is this one object.
struct StandInAudio {
    struct Device {
        SDL_AudioCallback callback;
        void* userdata;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Device> opened;  // device n is opened[n - 1]
    // Unpaused: SDL calls a device's callback only from then on.
    std::vector<SDL_AudioDeviceID> started;
    std::vector<SDL_AudioDeviceID> closing;
    bool closesHeld = true;             // a close waits, as one that drains a server's stream
    bool quit = false;                  // SDL's audio shut down
    std::atomic<bool> stopped = false;  // every device has stopped, as one unplugged

    static StandInAudio& the() {
        static StandInAudio audio;
        return audio;
    }

    template <typename Done>
    bool waitUntil(Done done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, done);
    }

    // Calls the device's callback for a buffer of that many samples.
    std::vector<std::int16_t> render(SDL_AudioDeviceID device, std::size_t samples) {
        Device opening;
        {
            const std::lock_guard lock(mutex);
            opening = opened.at(device - 1);
        }
        std::vector<std::int16_t> buffer(samples, 1);
        opening.callback(opening.userdata, reinterpret_cast<std::uint8_t*>(buffer.data()),
                         static_cast<int>(samples * sizeof(std::int16_t)));
        return buffer;
    }

    void releaseCloses() {
        const std::lock_guard lock(mutex);
        closesHeld = false;
        changed.notify_all();
    }
};

SDL_AudioDeviceID openDevice(const char*, int, const SDL_AudioSpec* wanted, SDL_AudioSpec* obtained, int) {
    StandInAudio& audio = StandInAudio::the();
    *obtained = *wanted;
    const std::lock_guard lock(audio.mutex);
    audio.opened.push_back({wanted->callback, wanted->userdata});
    audio.changed.notify_all();
    return static_cast<SDL_AudioDeviceID>(audio.opened.size());
}

void pauseDevice(SDL_AudioDeviceID device, int paused) {
    StandInAudio& audio = StandInAudio::the();
    const std::lock_guard lock(audio.mutex);
    if (paused == 0) audio.started.push_back(device);
    audio.changed.notify_all();
}

void closeDevice(SDL_AudioDeviceID device) {
    StandInAudio& audio = StandInAudio::the();
    std::unique_lock lock(audio.mutex);
    audio.closing.push_back(device);
    audio.changed.notify_all();
    audio.changed.wait(lock, [&] { return !audio.closesHeld; });
}

std::optional<SdlLibrary> standInSdl() {
    SdlLibrary sdl;
    sdl.setHint = [](const char*, const char*) { return SDL_TRUE; };
    sdl.logSetOutputFunction = [](SDL_LogOutputFunction, void*) {};
    sdl.initSubSystem = [](Uint32) { return 0; };
    sdl.quitSubSystem = [](Uint32) {
        StandInAudio& audio = StandInAudio::the();
        const std::lock_guard lock(audio.mutex);
        audio.quit = true;
        audio.changed.notify_all();
    };
    sdl.openAudioDevice = openDevice;
    sdl.pauseAudioDevice = pauseDevice;
    sdl.closeAudioDevice = closeDevice;
    sdl.getAudioDeviceStatus = [](SDL_AudioDeviceID) {
        return StandInAudio::the().stopped ? SDL_AUDIO_STOPPED : SDL_AUDIO_PLAYING;
    };
    return sdl;
}

struct CountingBell : Bell {
    int rung = 0;
    void ringBell() override { ++rung; }
};

long sounding(const std::vector<std::int16_t>& samples) {
    return std::ranges::count_if(samples, [](std::int16_t sample) { return sample != 0; });
}

// A device at rest is closing (its close held up) when the next tone opens a
// new one; the old device's callback, still running, renders silence and
// leaves the new device's samples alone: the new device sounds the whole
// tone.
TEST(SdlSpeaker, AClosingDevicesCallbackRendersSilenceAndLeavesTheOpenDevicesTone) {
    StandInAudio& audio = StandInAudio::the();
    SystemClock clock;
    CountingBell bell;
    {
        SdlSpeaker speaker(clock, bell, standInSdl);
        speaker.openDevice();
        speaker.playTone(440, clock.monotonicSeconds(), 0.05);
        ASSERT_TRUE(audio.waitUntil([&] { return audio.started.size() == 1; }));
        // The quiet spell after the tone puts the first device to rest.
        ASSERT_TRUE(audio.waitUntil([&] { return audio.closing.size() == 1; }));
        // Half a second ahead, so that a slow test is never too late for it;
        // each buffer holds two seconds, the whole tone.
        speaker.playTone(440, clock.monotonicSeconds() + 0.5, 0.05);
        ASSERT_TRUE(audio.waitUntil([&] { return audio.started.size() == 2; }));
        constexpr std::size_t samples = 96000;
        EXPECT_EQ(sounding(audio.render(1, samples)), 0);
        EXPECT_NEAR(sounding(audio.render(2, samples)), 0.05 * 48000, 1);
        audio.releaseCloses();
    }
    EXPECT_EQ(audio.closing, (std::vector<SDL_AudioDeviceID>{1, 2}));
}

// A device that stops (unplugged, its server gone) is noticed at the next
// tone: the beep rings the terminal's bell from then on, and the device's
// thread closes the lost device and shuts SDL's audio down without
// waiting for the end.
TEST(SdlSpeaker, ALostDeviceIsClosedAtOnceAndTheBeepRingsTheBell) {
    StandInAudio& audio = StandInAudio::the();
    audio.releaseCloses();
    SystemClock clock;
    CountingBell bell;
    // The stand-in's record is the process's: this test counts from what it holds.
    const auto [startedBefore, closedBefore] = [&] {
        const std::lock_guard lock(audio.mutex);
        audio.quit = false;
        return std::pair{audio.started.size(), audio.closing.size()};
    }();
    SdlSpeaker speaker(clock, bell, standInSdl);
    speaker.openDevice();
    speaker.playTone(440, clock.monotonicSeconds(), 0.05);
    ASSERT_TRUE(audio.waitUntil([&] { return audio.started.size() == startedBefore + 1; }));
    speaker.beep();
    EXPECT_EQ(bell.rung, 0);  // on the device
    audio.stopped = true;
    speaker.beep();
    EXPECT_EQ(bell.rung, 1);
    EXPECT_TRUE(audio.waitUntil([&] { return audio.closing.size() == closedBefore + 1 && audio.quit; }));
    audio.stopped = false;
}

}  // namespace
}  // namespace twentyone::platform
