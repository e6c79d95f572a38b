// The host's clocks: the monotonic clock for every wait and the local time
// of day for the clock texts.
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class SystemClock final : public Clock {
public:
    double monotonicSeconds() override;
    TimeOfDay timeOfDay() override;
    std::int64_t unixSeconds() override;
};

}  // namespace twentyone::platform
