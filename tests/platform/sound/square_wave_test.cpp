// The speaker's square waves, rendered without a device: each tone starts
// and ends on the samples its moments fall on, a tune joins without a gap,
// and silence follows.
#include "platform/sound/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace twentyone::platform {
namespace {

constexpr int rate = 8000;
constexpr std::int16_t loud = 1000;

struct Rendered {
    std::vector<std::int16_t> samples;

    // Indices of the first and one past the last sounding sample.
    std::pair<std::size_t, std::size_t> soundingSpan() const {
        std::size_t first = samples.size(), last = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (samples[i] != 0) {
                first = std::min(first, i);
                last = i + 1;
            }
        }
        return {first, last};
    }
    // Sign changes between the two indices.
    int crossings(std::size_t from, std::size_t to) const {
        int count = 0;
        for (std::size_t i = from + 1; i < to; ++i) count += (samples[i] > 0) != (samples[i - 1] > 0);
        return count;
    }
};

// Renders in buffers of the given size; sample 0 is heard at second 100.
Rendered render(SquareWaveRenderer& renderer, std::size_t total, std::size_t buffer = 256) {
    Rendered out;
    out.samples.resize(total);
    for (std::size_t at = 0; at < total; at += buffer) {
        const std::size_t count = std::min(buffer, total - at);
        renderer.render({out.samples.data() + at, count}, 100.0 + static_cast<double>(at) / rate);
    }
    return out;
}

TEST(SquareWave, AToneSoundsFromItsMomentForItsLengthAtItsFrequency) {
    SquareWaveRenderer renderer(rate, loud);
    // 0.1 s after sample 0, for 0.25 s at 400 Hz: samples 800 to 2800.
    renderer.add({400, 100.1, 0.25});
    const Rendered out = render(renderer, 4000);
    EXPECT_EQ(out.soundingSpan(), std::make_pair(std::size_t{800}, std::size_t{2800}));
    EXPECT_EQ(out.samples[800], loud);
    EXPECT_EQ(out.samples[810], -loud);        // half a period of 20 samples later
    EXPECT_EQ(out.crossings(800, 2800), 199);  // 100 periods
    EXPECT_EQ(renderer.waitingCount(), 0u);    // nothing held back after it
}

TEST(SquareWave, FractionsOfASampleAddUpAcrossATune) {
    SquareWaveRenderer renderer(rate, loud);
    // Three tones of 0.3 ticks (131.87 samples each) in a row: 395.6 samples
    // in all, not three rounded lengths.
    const double tick = 1 / 18.2;
    double start = 100.0;
    for (int i = 0; i < 3; ++i) {
        renderer.add({100, start, 0.3 * tick});
        start += 0.3 * tick;
    }
    const Rendered out = render(renderer, 1000, 100);
    EXPECT_EQ(out.soundingSpan(), std::make_pair(std::size_t{0}, std::size_t{396}));
}

TEST(SquareWave, ATuneJoinsWithoutAGapAndKeepsItsPhase) {
    SquareWaveRenderer renderer(rate, loud);
    // 200 Hz then 400 Hz from second 100.05; the second asked for only once
    // the first is under way, as the console does.
    renderer.add({200, 100.05, 0.1});
    Rendered out;
    out.samples.resize(3000);
    renderer.render({out.samples.data(), 500}, 100.0);
    renderer.add({400, 100.15, 0.1});
    renderer.render({out.samples.data() + 500, 2500}, 100.0 + 500.0 / rate);
    EXPECT_EQ(out.soundingSpan(), std::make_pair(std::size_t{400}, std::size_t{2000}));
    for (std::size_t i = 400; i < 2000; ++i) ASSERT_NE(out.samples[i], 0) << "gap at " << i;
    // 20 periods of 40 samples, then 40 of 20, with no half period cut short
    // at the join.
    EXPECT_EQ(out.crossings(400, 1200), 39);
    EXPECT_EQ(out.crossings(1200, 2000), 79);
    EXPECT_NE(out.samples[1199] > 0, out.samples[1200] > 0);
}

TEST(SquareWave, ATuneAskedForTooLateStillJoinsAtOnceAndSoundsInFull) {
    SquareWaveRenderer renderer(rate, loud);
    renderer.add({200, 100.0, 0.05});
    Rendered out;
    out.samples.resize(2000);
    renderer.render({out.samples.data(), 600}, 100.0);
    // The second tone comes after its moment: it starts on the next sample.
    renderer.add({400, 100.05, 0.05});
    renderer.render({out.samples.data() + 600, 1400}, 100.0 + 600.0 / rate);
    EXPECT_EQ(out.soundingSpan(), std::make_pair(std::size_t{0}, std::size_t{1000}));
    for (std::size_t i = 400; i < 600; ++i) ASSERT_EQ(out.samples[i], 0);
    for (std::size_t i = 600; i < 1000; ++i) ASSERT_NE(out.samples[i], 0);
}

TEST(SquareWave, AToneWhoseMomentIsLongPastIsDropped) {
    SquareWaveRenderer renderer(rate, loud);
    renderer.add({300, 99.0, 0.5});  // ended before sample 0
    renderer.add({300, 99.5, 0.5});  // would follow it on
    renderer.add({600, 100.01, 0.01});
    const Rendered out = render(renderer, 1000);
    EXPECT_EQ(out.soundingSpan(), std::make_pair(std::size_t{80}, std::size_t{160}));
}

TEST(SquareWave, TonesAfterSilenceStartAtTheirOwnMoment) {
    SquareWaveRenderer renderer(rate, loud);
    renderer.add({500, 100.0, 0.01});
    renderer.add({500, 100.1, 0.01});
    const Rendered out = render(renderer, 2000);
    for (std::size_t i = 80; i < 800; ++i) ASSERT_EQ(out.samples[i], 0);
    EXPECT_NE(out.samples[800], 0);
    EXPECT_EQ(out.soundingSpan().second, 880U);
    EXPECT_EQ(out.samples[800], loud);  // a new tune starts on a fresh phase
}

}  // namespace
}  // namespace twentyone::platform
