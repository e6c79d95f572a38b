#include "platform/web/web_clock.h"

#include <cmath>

#include "platform/web/web_host.h"

namespace twentyone::platform {

double WebClock::monotonicSeconds() { return web_now(); }

TimeOfDay WebClock::timeOfDay() {
    const auto milliseconds = static_cast<long long>(web_local_milliseconds());
    TimeOfDay time;
    time.hours = static_cast<int>(milliseconds / 3600000 % 24);
    time.minutes = static_cast<int>(milliseconds / 60000 % 60);
    time.seconds = static_cast<int>(milliseconds / 1000 % 60);
    time.hundredths = static_cast<int>(milliseconds / 10 % 100);
    return time;
}

std::int64_t WebClock::unixSeconds() { return static_cast<std::int64_t>(std::floor(web_unix_seconds())); }

}  // namespace twentyone::platform
