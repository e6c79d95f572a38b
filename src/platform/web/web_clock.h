// The page's clocks: performance.now() for the waits and the tones, the
// browser's local time for the clock texts (WASI knows no time zone).
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class WebClock final : public Clock {
public:
    double monotonicSeconds() override;
    TimeOfDay timeOfDay() override;
    std::int64_t unixSeconds() override;
};

}  // namespace twentyone::platform
