#include "platform/web/web_speaker.h"

#include "platform/web/web_host.h"

namespace twentyone::platform {

void WebSpeaker::playTone(int frequencyHz, double startSeconds, double durationSeconds) {
    if (durationSeconds <= 0) return;
    web_tone(frequencyHz, startSeconds, durationSeconds);
}

void WebSpeaker::beep() { web_tone(beepFrequencyHz, clock_.monotonicSeconds(), beepSeconds); }

}  // namespace twentyone::platform
