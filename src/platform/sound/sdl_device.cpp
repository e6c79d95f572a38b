#include "platform/sound/sdl_device.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/signals.h"

namespace twentyone::platform {
namespace {

constexpr int wantedSampleRate = 48000;
constexpr int wantedBufferSamples = 512;
constexpr std::int16_t amplitude = 6000;
// Tones that pile up behind a device that has stopped asking for samples.
constexpr std::size_t waitingLimit = 64;
// The end's waits look for an ending signal this often: a signal handler
// can wake no condition variable.
constexpr auto signalCheckSlice = std::chrono::milliseconds(20);
// After an ending signal, a device that closes as it should is given this
// long, so that a healthy device thread is never left behind.
constexpr double closeAfterSignalSeconds = 0.03;

void sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

// Every change of the state, under the lock: the state moves, and what
// the transition asks of everyone is done here; the rest is the caller's.
unsigned SdlDevice::raise(DeviceEvent event) {
    const DeviceTransition transition = deviceTransition(state_, event);
    state_ = transition.next;
    if ((transition.actions & dropTones) != 0) early_.clear();
    if ((transition.actions & wakeWaits) != 0) changed_.notify_all();
    return transition.actions;
}

// The tone as the transition of toneAsked says; false when it goes unheard.
bool SdlDevice::takeTone(unsigned actions, const ScheduledTone& tone) {
    if ((actions & (keepTone | playTone)) == 0) return false;
    lastToneEndsAt_ = std::max(lastToneEndsAt_, tone.startSeconds + tone.durationSeconds);
    if ((actions & playTone) != 0) {
        if (renderer_->waitingCount() < waitingLimit) renderer_->add(tone);
        return true;
    }
    const double now = clock_.monotonicSeconds();
    std::erase_if(early_,
                  [now](const ScheduledTone& old) { return old.startSeconds + old.durationSeconds < now; });
    early_.push_back(tone);
    return true;
}

void SdlDevice::checkDeviceLost() {
    if (state_ == DeviceState::open && sdl_->getAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        raise(DeviceEvent::deviceLost);
    }
}

void SdlDevice::add(const ScheduledTone& tone) {
    const std::lock_guard lock(mutex_);
    checkDeviceLost();
    takeTone(raise(DeviceEvent::toneAsked), tone);
}

bool SdlDevice::addIfOpened(const ScheduledTone& tone) {
    const std::lock_guard lock(mutex_);
    if (bufferSeconds_ == 0) return false;
    checkDeviceLost();
    return takeTone(raise(DeviceEvent::toneAsked), tone);
}

void SdlDevice::run(std::shared_ptr<SdlDevice> self) {
    const bool started = self->start();
    std::unique_lock lock(self->mutex_);
    self->playUntilTheEnd(lock);
    self->finish(lock, started);
}

// Loads SDL and starts its audio. SDL and libasound report on stderr, which
// is the program's screen: both are told to keep quiet before anything is
// opened. Runs on the device's thread without the lock: this is where a
// server or device may hang.
bool SdlDevice::start() {
    const std::optional<SdlLibrary> sdl = loadSdl_();
    bool started = false;
    if (sdl) {
        sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        silenceSdlLog(*sdl);
        silenceAlsaErrors();
        started = sdl->initSubSystem(SDL_INIT_AUDIO) == 0;
    }
    const std::lock_guard lock(mutex_);
    sdl_ = sdl;
    raise(started ? DeviceEvent::started : DeviceEvent::startFailed);
    return started;
}

// Opens a device whenever the state asks for one, plays on it until a quiet
// spell puts it to rest, and waits at rest for the next tone; returns once
// the device has failed, the end is asked for or the thread is given up.
void SdlDevice::playUntilTheEnd(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        switch (state_) {
            case DeviceState::opening:
                open(lock);
                break;
            case DeviceState::open:
                waitForAQuietSpell(lock);
                break;
            case DeviceState::resting:
                changed_.wait(lock, [this] { return state_ != DeviceState::resting; });
                break;
            default:
                return;
        }
    }
}

// The device opens without the lock, like start().
void SdlDevice::open(std::unique_lock<std::mutex>& lock) {
    auto feed = std::make_unique<Feed>(Feed{this, generation_});
    lock.unlock();
    SDL_AudioSpec wanted{};
    wanted.freq = wantedSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = wantedBufferSamples;
    wanted.callback = fillCallback;
    wanted.userdata = feed.get();
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = sdl_->openAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    lock.lock();
    if (device == 0) {
        raise(DeviceEvent::openFailed);
        return;
    }
    device_ = device;
    feed_ = std::move(feed);
    openedAt_ = clock_.monotonicSeconds();
    sampleRate_ = obtained.freq;
    bufferSeconds_ = static_cast<double>(obtained.samples) / obtained.freq;
    if ((raise(DeviceEvent::opened) & DeviceAction::startPlaying) != 0) startPlaying(lock);
}

void SdlDevice::startPlaying(std::unique_lock<std::mutex>& lock) {
    renderer_.emplace(sampleRate_, amplitude);
    origin_.reset();
    for (const ScheduledTone& tone : early_) renderer_->add(tone);
    early_.clear();
    lock.unlock();
    sdl_->pauseAudioDevice(device_, 0);
    lock.lock();
}

// Until the last tone has been heard restAfterSeconds ago (or the device
// opened that long ago, for the first tones of the program), or the state
// moves on. Wakes only at the moment the spell would end; a tone asked for
// meanwhile moves that moment on. A device whose spell ends while the one
// before is still closing stays open until that close is through.
void SdlDevice::waitForAQuietSpell(std::unique_lock<std::mutex>& lock) {
    while (state_ == DeviceState::open) {
        const double heardAt = lastToneEndsAt_ + toneDelaySeconds() + 2 * bufferSeconds_;
        const double left = std::max(heardAt, openedAt_) + restAfterSeconds - clock_.monotonicSeconds();
        if (left > 0) {
            changed_.wait_for(lock, std::chrono::duration<double>(left));
        } else if (restingDeviceCloses_) {
            changed_.wait(lock);
        } else if ((raise(DeviceEvent::quietSpellOver) & DeviceAction::restDevice) != 0) {
            rest(lock);
        }
    }
}

// Hands the open device to a thread that closes it, which holds the state
// and the device's feed until the close is through. Without a thread to
// spare, the device closes here. Either way its callback renders silence
// from now on: the next device is of the next generation.
void SdlDevice::rest(std::unique_lock<std::mutex>& lock) {
    ++generation_;
    try {
        std::thread(closeResting, shared_from_this(), device_, std::move(feed_)).detach();
        restingDeviceCloses_ = true;
        device_ = 0;
    } catch (const std::system_error&) {
        closeOwnDevice(lock);
    }
}

void SdlDevice::closeResting(std::shared_ptr<SdlDevice> self, SDL_AudioDeviceID device,
                             std::unique_ptr<Feed> feed) {
    // sdl_ is set before the first device opens and never changes after.
    self->sdl_->closeAudioDevice(device);
    feed.reset();
    const std::lock_guard lock(self->mutex_);
    self->restingDeviceCloses_ = false;
    self->changed_.notify_all();
}

// Closing joins SDL's audio thread, whose callback takes the lock: it is
// let go meanwhile.
void SdlDevice::closeOwnDevice(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    sdl_->closeAudioDevice(device_);
    lock.lock();
    device_ = 0;
    feed_.reset();
}

// Closes the device the thread holds (a lost one, or the one open at the
// end), and once no device at rest is closing any more shuts SDL's audio
// down: also after a device that failed to open, so that nothing of SDL's
// (a hotplug thread) goes on looking for one in the background.
void SdlDevice::finish(std::unique_lock<std::mutex>& lock, bool started) {
    if (device_ != 0 && state_ != DeviceState::abandoned) closeOwnDevice(lock);
    changed_.wait(lock, [this] { return !restingDeviceCloses_ || state_ == DeviceState::abandoned; });
    if (state_ == DeviceState::abandoned) {
        // The process is ending. An open device's callback may still use
        // this state, so the thread keeps it to the end.
        if (device_ != 0) changed_.wait(lock, [] { return false; });
        return;
    }
    if (started) {
        lock.unlock();
        sdl_->quitSubSystem(SDL_INIT_AUDIO);
        lock.lock();
    }
    raise(DeviceEvent::threadThrough);
}

// Waits on the condition variable until done() or the deadline of the
// monotonic clock. An ending signal brings the deadline forward to
// afterSignalSeconds from when it is seen.
template <typename Done>
bool SdlDevice::waitUntil(std::unique_lock<std::mutex>& lock, double deadline, double afterSignalSeconds,
                          Done done) {
    bool signalSeen = false;
    for (double now = clock_.monotonicSeconds(); !done(); now = clock_.monotonicSeconds()) {
        if (!signalSeen && SignalPipe::endRequested()) {
            signalSeen = true;
            deadline = std::min(deadline, now + afterSignalSeconds);
        }
        if (now >= deadline) return false;
        const auto left = std::chrono::duration<double>(deadline - now);
        changed_.wait_for(lock, std::min<std::chrono::duration<double>>(left, signalCheckSlice));
    }
    return true;
}

bool SdlDevice::end(double lastToneEndsAt, double giveUpAt) {
    std::unique_lock lock(mutex_);
    if (bufferSeconds_ > 0 && state_ != DeviceState::failed && state_ != DeviceState::done) {
        // Two buffers are still on their way to the loudspeaker after the
        // last sample has been rendered; a device at rest is opening again
        // for the last tone, or has nothing left to play.
        const double heardAt = lastToneEndsAt + toneDelaySeconds() + 2 * bufferSeconds_;
        waitUntil(lock, std::min(heardAt, giveUpAt), 0, [] { return false; });
    }
    raise(DeviceEvent::endAsked);
    const auto through = [this] { return state_ == DeviceState::done; };
    if (waitUntil(lock, giveUpAt, closeAfterSignalSeconds, through)) return true;
    raise(DeviceEvent::gaveUp);
    return false;
}

void SdlDevice::fillCallback(void* userdata, std::uint8_t* stream, int length) {
    const Feed& feed = *static_cast<const Feed*>(userdata);
    feed.device->fill(feed.generation, {reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(length) / sizeof(std::int16_t)});
}

// A device of an older generation (one at rest, also one put to rest while
// its callback slept) renders silence and leaves the current device's
// renderer alone.
void SdlDevice::fill(std::uint64_t generation, std::span<std::int16_t> samples) {
    std::unique_lock lock(mutex_);
    const auto feedsTheCurrentDevice = [&] {
        return deviceRenders(state_) && generation == generation_ && renderer_.has_value();
    };
    if (feedsTheCurrentDevice()) {
        const BufferTiming timing = keepInStep(clock_.monotonicSeconds());
        if (timing.holdBackSeconds > 0) {
            lock.unlock();
            sleepFor(timing.holdBackSeconds);
            lock.lock();
        }
        if (feedsTheCurrentDevice()) {
            renderer_->render(samples, timing.firstSampleHeardAt);
            return;
        }
    }
    std::ranges::fill(samples, std::int16_t{0});
}

// The samples are heard two buffers after they are rendered, and every tone
// sounds four buffers after its moment: the console asks for the next
// tone of a tune only when the one before has ended, and by then its first
// sample must not have been rendered yet. A device that falls behind the
// clock (a stall) moves the origin on; one that asks for samples faster than
// they can be heard (a driver that writes them to a file) is held back by
// sleeping, a few buffers at a time, so that tones land where the clock
// says and the device closes promptly.
SdlDevice::BufferTiming SdlDevice::keepInStep(double now) {
    const double latency = 2 * bufferSeconds_;
    const double slack = 2 * bufferSeconds_;
    const double aheadLimit = bufferSeconds_ / 2;
    const double rendered = static_cast<double>(renderer_->position()) / sampleRate_;
    if (!origin_) origin_ = now + latency - rendered;
    const double ahead = *origin_ + rendered - (now + latency);
    if (ahead < -slack) *origin_ -= ahead;
    const double holdBack = ahead > aheadLimit ? std::min(ahead, toneDelaySeconds()) : 0;
    return {*origin_ + rendered - toneDelaySeconds(), holdBack};
}

}  // namespace twentyone::platform
