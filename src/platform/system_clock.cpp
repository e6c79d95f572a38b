#include "platform/system_clock.h"

#include <ctime>

namespace twentyone::platform {

double SystemClock::monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TimeOfDay SystemClock::timeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

std::int64_t SystemClock::unixSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace twentyone::platform
