// The keys typed ahead, as the terminal and the window hold them for the
// waits: every key once, in the order typed, within a bound.
//
// A person types ahead a few dozen keys while the program is busy; a paste
// or a program that writes to the terminal brings thousands at once, and
// each key costs its tone (16 to 41 ms), so that a long paste would leave
// the program deaf for minutes. The buffer keeps the first typeAheadKeys
// keys of such a burst (seconds of tones) and drops the rest of it, also
// when room comes free while it still arrives. The burst ends when no key
// has come for burstGapSeconds, and the next key is kept again: what a
// person types after a paste is taken.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "console/devices.h"
#include "console/text.h"

namespace twentyone::platform {

inline constexpr std::size_t typeAheadKeys = 256;
inline constexpr double burstGapSeconds = 0.25;

class KeyBuffer {
public:
    // The keys that arrived at nowSeconds (the monotonic clock).
    void add(std::vector<Text> keys, double nowSeconds);
    // The oldest key, taken from the buffer; "" when none is waiting.
    Text take();
    bool empty() const { return keys_.empty(); }

private:
    std::deque<Text> keys_;
    bool droppingBurst_ = false;  // the burst overflowed: its rest is dropped
    double lastArrivalSeconds_ = -forever;
};

}  // namespace twentyone::platform
