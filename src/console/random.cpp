#include "console/random.h"

#include <bit>

namespace twentyone {

namespace {

constexpr std::uint32_t stateMask = 0xFFFFFF;  // 2^24 - 1
constexpr float stateRange = 16777216.0F;      // 2^24

}  // namespace

float randomUnit(RandomState& random) {
    random.x = (random.x * 16598013U + 12820163U) & stateMask;
    return static_cast<float>(random.x) / stateRange;
}

void seedRandom(RandomState& random, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto highWord = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);  // bytes 6 and 7
    const auto nextWord = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);  // bytes 4 and 5
    random.x = ((highWord ^ nextWord) << 8) | (random.x & 0xFF);
}

}  // namespace twentyone
