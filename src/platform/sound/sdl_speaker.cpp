#include "platform/sound/sdl_speaker.h"

#include <algorithm>

#include "platform/sound/sdl_device.h"

namespace twentyone::platform {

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

}  // namespace twentyone::platform
