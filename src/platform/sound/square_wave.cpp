#include "platform/sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace twentyone::platform {
namespace {

// Starts that differ by less than this are the same moment: the console
// hands the end of one tone on as the start of the next.
constexpr double sameMomentSeconds = 1e-4;
// Sample positions this close are the same: moments in seconds seldom come
// out as exact multiples of a sample.
constexpr double sameSample = 1e-6;

}  // namespace

SquareWaveRenderer::SquareWaveRenderer(int sampleRate, std::int16_t amplitude)
    : sampleRate_(sampleRate), amplitude_(amplitude) {}

void SquareWaveRenderer::add(const ScheduledTone& tone) { waiting_.push_back(tone); }

void SquareWaveRenderer::render(std::span<std::int16_t> samples, double firstSampleHeardAt) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::int64_t sample = position_ + static_cast<std::int64_t>(i);
        const double heardAt = firstSampleHeardAt + static_cast<double>(i) / sampleRate_;
        if (sounding_ && static_cast<double>(sample) >= sounding_->endSample - sameSample) {
            lastEndSample_ = sounding_->endSample;
            lastEndSeconds_ = sounding_->endSeconds;
            sounding_.reset();
        }
        if (!sounding_) startNext(sample, heardAt);
        const bool inTone = sounding_ && static_cast<double>(sample) >= sounding_->startSample - sameSample;
        samples[i] = inTone ? nextValue() : 0;
    }
    position_ += static_cast<std::int64_t>(samples.size());
}

// Takes the next waiting tone and fixes its samples: a tone that joins the
// last one starts on its end sample, any other where its moment falls.
void SquareWaveRenderer::startNext(std::int64_t sample, double sampleHeardAt) {
    const double now = static_cast<double>(sample);
    while (!waiting_.empty()) {
        const ScheduledTone tone = waiting_.front();
        waiting_.pop_front();
        const bool joins =
            lastEndSample_ && std::abs(tone.startSeconds - lastEndSeconds_) < sameMomentSeconds;
        double start =
            joins ? *lastEndSample_ : std::round(now + (tone.startSeconds - sampleHeardAt) * sampleRate_);
        const bool continuesTune = joins && start >= now;
        if (start < now) {
            if (!joins && now - start > lateLimitSeconds * sampleRate_) {
                lastEndSample_.reset();
                continue;
            }
            start = now;
        }
        const double end = start + tone.durationSeconds * sampleRate_;
        if (!continuesTune) phase_ = 0;
        tonePhase_ = phase_;
        toneSamples_ = 0;
        lastEndSample_ = end;
        lastEndSeconds_ = tone.startSeconds + tone.durationSeconds;
        if (end <= start) continue;
        sounding_ =
            Sounding{start, end, lastEndSeconds_, static_cast<double>(tone.frequencyHz) / sampleRate_};
        return;
    }
}

std::int16_t SquareWaveRenderer::nextValue() {
    // From the tone's first sample on, so that rounding does not add up.
    const double cycles = tonePhase_ + static_cast<double>(toneSamples_) * sounding_->cyclesPerSample;
    const double phase = cycles - std::floor(cycles);
    ++toneSamples_;
    // Where the next sample would be, for a tone that carries the tune on.
    const double next = cycles + sounding_->cyclesPerSample;
    phase_ = next - std::floor(next);
    return phase < 0.5 - sameSample ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
}

}  // namespace twentyone::platform
