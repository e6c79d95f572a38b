// The square waves of the speaker, rendered into 16-bit samples without a
// device, so that the audio callback only has to ask for the next buffer.
//
// Tones come in the order the console asks for them, each with its start on
// the monotonic clock and its length in seconds. A tone that starts where
// the one before it ended continues it on the very next sample and in the
// same phase, so a tune has no gap and no click; any other tone starts at
// the sample its moment falls on. Lengths keep their fractions of a sample.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace twentyone::platform {

struct ScheduledTone {
    int frequencyHz = 0;
    double startSeconds = 0;
    double durationSeconds = 0;
};

class SquareWaveRenderer {
public:
    SquareWaveRenderer(int sampleRate, std::int16_t amplitude);

    void add(const ScheduledTone& tone);
    // Fills the next samples. The first of them is heard at the given moment
    // of the monotonic clock; that ties the tones' starts to samples.
    void render(std::span<std::int16_t> samples, double firstSampleHeardAt);
    // The tones added that have not begun to sound.
    std::size_t waitingCount() const { return waiting_.size(); }
    // How many samples have been rendered so far.
    std::int64_t position() const { return position_; }

    // A tone asked for so late that its moment has passed by more than this
    // is dropped; a little less late, it starts at once and sounds in full.
    static constexpr double lateLimitSeconds = 0.1;

private:
    struct Sounding {
        double startSample = 0;
        double endSample = 0;
        double endSeconds = 0;
        double cyclesPerSample = 0;
    };

    void startNext(std::int64_t sample, double sampleHeardAt);
    std::int16_t nextValue();

    int sampleRate_;
    std::int16_t amplitude_;
    std::deque<ScheduledTone> waiting_;
    std::optional<Sounding> sounding_;
    // Where the last tone ended, in samples and on the clock: the next one
    // joins it when it starts at that moment.
    std::optional<double> lastEndSample_;
    double lastEndSeconds_ = 0;
    double phase_ = 0;      // of the next sample, in cycles, 0 to 1
    double tonePhase_ = 0;  // at the sounding tone's first sample
    std::int64_t toneSamples_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace twentyone::platform
