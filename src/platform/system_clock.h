// The host's clocks: the monotonic clock for every wait and the local time
// of day for the clock texts.
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class SystemClock final : public Clock {
public:
    double monotonicSeconds() override;
    TimeOfDay timeOfDay() override;
};

}  // namespace twentyone::platform
