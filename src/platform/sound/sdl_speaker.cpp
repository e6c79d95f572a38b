#include "platform/sound/sdl_speaker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl_library.h"
#include "platform/signals.h"
#include "platform/sound/square_wave.h"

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

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}

void sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

// The device's side of the speaker: what the program, the device's thread
// (which loads SDL, opens and closes the device) and SDL's audio thread
// share, behind one mutex. It lives on the heap and the device's thread holds it as long
// as it runs, so a thread stuck inside SDL never reaches freed memory.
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
// generation it was opened for, and one of an older device renders
// nothing. One close is on its way at a time.
class SdlDevice : public std::enable_shared_from_this<SdlDevice> {
public:
    SdlDevice(Clock& clock, SdlSpeaker::SdlLoader loadSdl) : clock_(clock), loadSdl_(loadSdl) {}

    // The device thread's whole life: loads SDL and starts its audio, opens
    // the device, lets it play, closes it after each quiet spell and opens
    // it again for the next tone, until the end is asked for.
    static void run(std::shared_ptr<SdlDevice> self);

    // A tone of the timeline: kept while the device opens or rests (and
    // then opens it), dropped without a device.
    void add(const ScheduledTone& tone);
    // The tone as add() takes it once a device has opened; false before
    // that and without a device.
    bool addIfOpened(const ScheduledTone& tone);
    // Waits for the tones to be heard and the device to close, until
    // giveUpAt at the latest; true when the device's thread is through,
    // false when it is left behind.
    bool end(double lastToneEndsAt, double giveUpAt);

private:
    // Resting: closed after a quiet spell, opened again by the next tone.
    enum class State { opening, open, resting, failed };
    struct Step {
        double firstSampleHeardAt = 0;
        double holdBackSeconds = 0;
    };
    // The audio callback's userdata: lives as long as its device.
    struct Feed {
        SdlDevice* device;
        std::uint64_t generation;
    };

    bool start();
    void playUntilTheEnd(std::unique_lock<std::mutex>& lock);
    bool open();
    void waitForAQuietSpell(std::unique_lock<std::mutex>& lock);
    void close(std::unique_lock<std::mutex>& lock);
    void rest(std::unique_lock<std::mutex>& lock);
    static void closeResting(std::shared_ptr<SdlDevice> self, SDL_AudioDeviceID device,
                             std::unique_ptr<Feed> feed);
    void keep(const ScheduledTone& tone);
    bool deviceLost();
    void fill(std::uint64_t generation, std::span<std::int16_t> samples);
    Step keepInStep(double now);
    double toneDelaySeconds() const { return 4 * bufferSeconds_; }
    template <typename Done>
    bool waitUntil(std::unique_lock<std::mutex>& lock, double deadline, double afterSignalSeconds, Done done);
    static void fillCallback(void* self, std::uint8_t* stream, int length);

    Clock& clock_;
    SdlSpeaker::SdlLoader loadSdl_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SdlLibrary> sdl_;  // set by the device's thread before it opens
    State state_ = State::opening;
    std::vector<ScheduledTone> early_;  // asked for before the device opened
    std::optional<SquareWaveRenderer> renderer_;
    SDL_AudioDeviceID device_ = 0;
    bool deviceOpen_ = false;
    std::unique_ptr<Feed> feed_;    // of the open device
    std::uint64_t generation_ = 0;  // of the device opened last
    bool closing_ = false;          // a device at rest is still closing
    int sampleRate_ = 0;
    double bufferSeconds_ = 0;  // of the last device opened; 0 before one has
    double openedAt_ = 0;
    double lastToneEndsAt_ = 0;
    // The moment sample 0 is heard; the audio callback alone moves it.
    std::optional<double> origin_;
    bool endAsked_ = false;
    bool threadDone_ = false;
    bool abandoned_ = false;
};

SdlSpeaker::SdlSpeaker(Clock& clock, Bell& bell, SdlLoader loadSdl)
    : clock_(clock), bell_(bell), device_(std::make_shared<SdlDevice>(clock, loadSdl)) {}

void SdlSpeaker::openDevice() {
    if (!deviceThread_.joinable()) deviceThread_ = std::thread(SdlDevice::run, device_);
}

SdlSpeaker::~SdlSpeaker() {
    if (!deviceThread_.joinable()) return;
    const double giveUpAt = std::max(clock_.monotonicSeconds(), lastToneEndsAt_) + endGraceSeconds;
    if (device_->end(lastToneEndsAt_, giveUpAt)) {
        deviceThread_.join();
    } else {
        deviceThread_.detach();
    }
}

void SdlSpeaker::playTone(int frequencyHz, double startSeconds, double durationSeconds) {
    lastToneEndsAt_ = std::max(lastToneEndsAt_, startSeconds + durationSeconds);
    device_->add({frequencyHz, startSeconds, durationSeconds});
}

void SdlSpeaker::beep() {
    const double now = clock_.monotonicSeconds();
    if (device_->addIfOpened({beepFrequencyHz, now, beepSeconds})) {
        lastToneEndsAt_ = std::max(lastToneEndsAt_, now + beepSeconds);
        return;
    }
    bell_.ringBell();
}

void SdlDevice::run(std::shared_ptr<SdlDevice> self) {
    const bool started = self->start();
    std::unique_lock lock(self->mutex_);
    if (started) self->playUntilTheEnd(lock);
    // SDL's audio is shut down only once no device is closing any more.
    self->changed_.wait(lock, [&self] { return !self->closing_ || self->abandoned_; });
    if (self->abandoned_) {
        // The process is ending. An open device's callback may still use
        // this state, so the thread keeps it to the end.
        if (self->deviceOpen_) self->changed_.wait(lock, [] { return false; });
        return;
    }
    if (started) {
        // Also after a device that failed to open: nothing of SDL's (a
        // hotplug thread) goes on looking for one in the background.
        lock.unlock();
        self->sdl_->quitSubSystem(SDL_INIT_AUDIO);
        lock.lock();
    }
    self->threadDone_ = true;
    self->changed_.notify_all();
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
        sdl->logSetOutputFunction(discardSdlLog, nullptr);
        silenceAlsaErrors();
        started = sdl->initSubSystem(SDL_INIT_AUDIO) == 0;
    }
    const std::lock_guard lock(mutex_);
    sdl_ = sdl;
    if (!started) {
        state_ = State::failed;
        early_.clear();
    }
    return started;
}

// Opens the device, plays until a quiet spell, closes it, and waits for the
// next tone to open it again; returns at the end, when the device fails,
// or when the end has given the thread up (with the device open or not).
void SdlDevice::playUntilTheEnd(std::unique_lock<std::mutex>& lock) {
    while (true) {
        lock.unlock();
        const bool opened = open();
        lock.lock();
        if (!opened || abandoned_) return;
        lock.unlock();
        sdl_->pauseAudioDevice(device_, 0);
        lock.lock();
        waitForAQuietSpell(lock);
        if (abandoned_) return;
        if (state_ == State::failed || endAsked_) {
            close(lock);
            return;
        }
        state_ = State::resting;
        rest(lock);
        changed_.wait(lock, [this] { return endAsked_ || state_ == State::opening; });
        if (endAsked_) return;
    }
}

// Runs on the device's thread without the lock, like start().
bool SdlDevice::open() {
    std::unique_ptr<Feed> feed;
    {
        const std::lock_guard lock(mutex_);
        feed = std::make_unique<Feed>(Feed{this, ++generation_});
    }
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
    const std::lock_guard lock(mutex_);
    if (device == 0) {
        state_ = State::failed;
        early_.clear();
        return false;
    }
    device_ = device;
    deviceOpen_ = true;
    feed_ = std::move(feed);
    openedAt_ = clock_.monotonicSeconds();
    sampleRate_ = obtained.freq;
    bufferSeconds_ = static_cast<double>(obtained.samples) / obtained.freq;
    renderer_.emplace(sampleRate_, amplitude);
    origin_.reset();
    for (const ScheduledTone& tone : early_) renderer_->add(tone);
    early_.clear();
    state_ = State::open;
    return true;
}

// Until the last tone has been heard restAfterSeconds ago (or the device
// opened that long ago, for the first tones of the program), the end is
// asked for, or the device is lost. Wakes only at the moment the spell would end;
// a tone asked for meanwhile moves that moment on. A device whose spell
// ends while the one before is still closing stays open until that close
// is through.
void SdlDevice::waitForAQuietSpell(std::unique_lock<std::mutex>& lock) {
    while (!endAsked_ && !abandoned_ && state_ == State::open) {
        const double heardAt = lastToneEndsAt_ + toneDelaySeconds() + 2 * bufferSeconds_;
        const double left =
            std::max(heardAt, openedAt_) + SdlSpeaker::restAfterSeconds - clock_.monotonicSeconds();
        if (left > 0) {
            changed_.wait_for(lock, std::chrono::duration<double>(left));
        } else if (closing_) {
            changed_.wait(lock);
        } else {
            return;
        }
    }
}

// Closing joins SDL's audio thread, whose callback takes the lock: it is
// let go meanwhile.
void SdlDevice::close(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    sdl_->closeAudioDevice(device_);
    lock.lock();
    deviceOpen_ = false;
    feed_.reset();
}

// Hands the open device to a thread that closes it, which holds the state
// and the device's feed until the close is through. Without a thread to
// spare, the device closes here.
void SdlDevice::rest(std::unique_lock<std::mutex>& lock) {
    try {
        std::thread(closeResting, shared_from_this(), device_, std::move(feed_)).detach();
    } catch (const std::system_error&) {
        close(lock);
        return;
    }
    closing_ = true;
    deviceOpen_ = false;
}

void SdlDevice::closeResting(std::shared_ptr<SdlDevice> self, SDL_AudioDeviceID device,
                             std::unique_ptr<Feed> feed) {
    // sdl_ is set before the first device opens and never changes after.
    self->sdl_->closeAudioDevice(device);
    feed.reset();
    const std::lock_guard lock(self->mutex_);
    self->closing_ = false;
    self->changed_.notify_all();
}

bool SdlDevice::deviceLost() {
    if (state_ == State::open && sdl_->getAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        state_ = State::failed;
    }
    return state_ == State::failed;
}

void SdlDevice::add(const ScheduledTone& tone) {
    const std::lock_guard lock(mutex_);
    if (deviceLost()) return;
    keep(tone);
}

bool SdlDevice::addIfOpened(const ScheduledTone& tone) {
    const std::lock_guard lock(mutex_);
    if (bufferSeconds_ == 0 || deviceLost()) return false;
    keep(tone);
    return true;
}

void SdlDevice::keep(const ScheduledTone& tone) {
    lastToneEndsAt_ = std::max(lastToneEndsAt_, tone.startSeconds + tone.durationSeconds);
    if (state_ == State::open) {
        if (renderer_->waitingCount() < waitingLimit) renderer_->add(tone);
        return;
    }
    if (state_ == State::resting) {
        state_ = State::opening;
        changed_.notify_all();
    }
    const double now = clock_.monotonicSeconds();
    std::erase_if(early_,
                  [now](const ScheduledTone& old) { return old.startSeconds + old.durationSeconds < now; });
    early_.push_back(tone);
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
    if (bufferSeconds_ > 0 && state_ != State::failed) {
        // Two buffers are still on their way to the loudspeaker after the
        // last sample has been rendered; a device at rest is opening again
        // for the last tone, or has nothing left to play.
        const double heardAt = lastToneEndsAt + toneDelaySeconds() + 2 * bufferSeconds_;
        waitUntil(lock, std::min(heardAt, giveUpAt), 0, [] { return false; });
    }
    endAsked_ = true;
    changed_.notify_all();
    waitUntil(lock, giveUpAt, closeAfterSignalSeconds, [this] { return threadDone_; });
    abandoned_ = !threadDone_;
    return threadDone_;
}

void SdlDevice::fillCallback(void* userdata, std::uint8_t* stream, int length) {
    const Feed& feed = *static_cast<const Feed*>(userdata);
    feed.device->fill(feed.generation, {reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(length) / sizeof(std::int16_t)});
}

// A device that is closing (an older generation, also one that became so
// while its callback slept) renders silence and leaves the open device's
// renderer alone.
void SdlDevice::fill(std::uint64_t generation, std::span<std::int16_t> samples) {
    std::unique_lock lock(mutex_);
    const auto feedsTheOpenDevice = [&] { return !abandoned_ && deviceOpen_ && generation == generation_; };
    if (feedsTheOpenDevice()) {
        const Step step = keepInStep(clock_.monotonicSeconds());
        if (step.holdBackSeconds > 0) {
            lock.unlock();
            sleepFor(step.holdBackSeconds);
            lock.lock();
        }
        if (feedsTheOpenDevice()) {
            renderer_->render(samples, step.firstSampleHeardAt);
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
// says and the device closes promptly. Gives the moment on the tones'
// timeline of the next sample.
SdlDevice::Step SdlDevice::keepInStep(double now) {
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
