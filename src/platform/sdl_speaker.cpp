#include "platform/sdl_speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>

namespace twentyone::platform {
namespace {

constexpr int wantedSampleRate = 48000;
constexpr int wantedBufferSamples = 512;
constexpr std::int16_t amplitude = 6000;
// Tones that pile up behind a device that has stopped asking for samples.
constexpr std::size_t waitingLimit = 64;
// A device that stops without saying so still lets the program end.
constexpr double longestWaitAtExit = 1.0;

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}
void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

void sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

SdlSpeaker::SdlSpeaker(Clock& clock, CursesTerminal& terminal)
    : clock_(clock), terminal_(terminal), opener_([this] { open(); }) {}

SdlSpeaker::~SdlSpeaker() {
    opener_.join();
    if (device_ != 0) {
        // Two buffers are still on their way to the loudspeaker after the
        // last sample has been rendered.
        const double quietAt = lastToneEndsAt_ + toneDelaySeconds() + 2 * bufferSeconds_;
        sleepFor(std::min(quietAt - clock_.monotonicSeconds(), longestWaitAtExit));
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL and libasound report on stderr, which is the program's screen: both
// are told to keep quiet before anything is opened.
void SdlSpeaker::open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(discardSdlLog, nullptr);
    snd_lib_error_set_handler(discardAlsaError);
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec wanted{};
    wanted.freq = wantedSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = wantedBufferSamples;
    wanted.callback = fillCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        audioStarted_ ? SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE)
                      : 0;
    const std::lock_guard lock(mutex_);
    if (device == 0) {
        state_ = State::failed;
        early_.clear();
        return;
    }
    device_ = device;
    sampleRate_ = obtained.freq;
    bufferSeconds_ = static_cast<double>(obtained.samples) / obtained.freq;
    renderer_.emplace(sampleRate_, amplitude);
    for (const ScheduledTone& tone : early_) renderer_->add(tone);
    early_.clear();
    state_ = State::open;
    SDL_PauseAudioDevice(device_, 0);
}

bool SdlSpeaker::deviceLost() {
    if (state_ == State::open && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        state_ = State::failed;
    }
    return state_ == State::failed;
}

void SdlSpeaker::playTone(int frequencyHz, double startSeconds, double durationSeconds) {
    const ScheduledTone tone{frequencyHz, startSeconds, durationSeconds};
    const std::lock_guard lock(mutex_);
    lastToneEndsAt_ = std::max(lastToneEndsAt_, startSeconds + durationSeconds);
    if (deviceLost()) return;
    if (state_ == State::opening) {
        const double now = clock_.monotonicSeconds();
        std::erase_if(
            early_, [now](const ScheduledTone& old) { return old.startSeconds + old.durationSeconds < now; });
        early_.push_back(tone);
        return;
    }
    if (renderer_->waitingCount() < waitingLimit) renderer_->add(tone);
}

void SdlSpeaker::beep() {
    {
        const std::lock_guard lock(mutex_);
        if (state_ == State::open && !deviceLost()) {
            const double now = clock_.monotonicSeconds();
            lastToneEndsAt_ = std::max(lastToneEndsAt_, now + beepSeconds);
            renderer_->add({beepFrequencyHz, now, beepSeconds});
            return;
        }
    }
    terminal_.ringBell();
}

void SdlSpeaker::fillCallback(void* self, std::uint8_t* stream, int length) {
    static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                         length / static_cast<int>(sizeof(std::int16_t)));
}

void SdlSpeaker::fill(std::int16_t* samples, int count) {
    const double heardAt = keepInStep(clock_.monotonicSeconds());
    const std::lock_guard lock(mutex_);
    renderer_->render({samples, static_cast<std::size_t>(count)}, heardAt);
}

// The samples are heard two buffers after they are rendered, and every tone
// sounds four buffers after its moment: the console asks for the next
// tone of a tune only when the one before has ended, and by then its first
// sample must not have been rendered yet. A device that falls behind the
// clock (a stall) moves the origin on; one that asks for samples faster than
// they can be heard (a driver that writes them to a file) is held back by
// sleeping, so that tones land where the clock says. Returns the moment on
// the tones' timeline of the next sample.
double SdlSpeaker::keepInStep(double now) {
    const double latency = 2 * bufferSeconds_;
    const double slack = 2 * bufferSeconds_;
    const double aheadLimit = bufferSeconds_ / 2;
    std::int64_t position = 0;
    {
        const std::lock_guard lock(mutex_);
        position = renderer_->position();
    }
    const double rendered = static_cast<double>(position) / sampleRate_;
    if (!origin_) origin_ = now + latency - rendered;
    const double ahead = *origin_ + rendered - (now + latency);
    if (ahead < -slack) *origin_ -= ahead;
    if (ahead > aheadLimit) sleepFor(std::min(ahead, longestWaitAtExit));
    return *origin_ + rendered - toneDelaySeconds();
}

}  // namespace twentyone::platform
