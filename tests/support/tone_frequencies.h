// The tones a recording speaker has played, by frequency alone, for tests
// that check which tones sounded and in what order.
#pragma once

#include <vector>

#include "memory_devices.h"

namespace twentyone::testing {

inline std::vector<int> toneFrequencies(const RecordingSpeaker& speaker) {
    std::vector<int> frequencies;
    for (const auto& tone : speaker.tones) frequencies.push_back(tone.frequencyHz);
    return frequencies;
}

}  // namespace twentyone::testing
