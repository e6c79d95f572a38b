// The pseudo-random generator from which every card comes: a 24-bit linear
// congruential generator, reseeded from the bytes of a double.
#pragma once

#include <cstdint>

namespace twentyone {

struct RandomState {
    std::uint32_t x = 327680;  // the state at program start
};

// The next number, a multiple of 2^-24 from 0 up to 1 - 2^-24.
float randomUnit(RandomState& random);

// Replaces bits 8-23 of the state by the exclusive or of the two most
// significant 16-bit words of the value's IEEE double; bits 0-7 stay.
void seedRandom(RandomState& random, double value);

}  // namespace twentyone
