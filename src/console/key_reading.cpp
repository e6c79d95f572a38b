#include "console/key_reading.h"

#include <utility>

#include "console/ascii_case.h"

namespace twentyone {

namespace {

constexpr Tone acceptTone{800, 0.3F};
constexpr Tone rejectTone{200, 0.75F};

// F1 to F4 arrive as code 0 and their scan codes ";", "<", "=" and ">".
Text normalised(Text key) {
    key = upperCased(std::move(key));
    if (key.size() == 2) {
        if (key[1] == ';') return "1";
        if (key[1] == '<') return "2";
        if (key[1] == '=') return "3";
        if (key[1] == '>') return "4";
    }
    return key;
}

}  // namespace

KeyPress waitKey(Console& console, std::string_view allowedKeys) {
    Text key = console.readKey();
    while (key.empty()) {
        console.waitForKey();
        key = console.readKey();
    }
    KeyPress press{normalised(key), false, console.monotonicSeconds()};
    press.allowed = press.key.size() == 1 && allowedKeys.find(press.key[0]) != std::string_view::npos;
    console.tone(press.allowed ? acceptTone : rejectTone);
    return press;
}

void pause(Console& console, float seconds) {
    console.waitUntil(console.monotonicSeconds() + static_cast<double>(seconds));
}

}  // namespace twentyone
