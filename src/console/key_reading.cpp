#include "console/key_reading.h"

#include <algorithm>
#include <utility>

#include "console/ascii_case.h"

namespace twentyone {

namespace {

constexpr Tone acceptTone{800, 0.3F};
constexpr Tone rejectTone{200, 0.75F};

// F1, F2 and F3 arrive as code 0 and their scan codes ";", "<" and "=".
Text normalised(Text key) {
    key = upperCased(std::move(key));
    if (key.size() == 2) {
        if (key[1] == ';') return "1";
        if (key[1] == '<') return "2";
        if (key[1] == '=') return "3";
    }
    return key;
}

}  // namespace

void waitKey(GameState& game, Console& console) {
    Text key = console.readKey();
    while (key.empty()) {
        console.waitForKey();
        key = console.readKey();
    }
    game.lastKey = normalised(key);
    const auto matches = game.lastKey.size() == 1
                             ? std::count(game.allowedKeys.begin(), game.allowedKeys.end(), game.lastKey[0])
                             : 0;
    game.keyMatches = static_cast<float>(matches);
    const Tone confirmation = matches < 1 ? rejectTone : acceptTone;
    console.tone(confirmation);
}

void pause(GameState& game, Console& console) {
    console.waitUntil(console.monotonicSeconds() + static_cast<double>(game.pauseSeconds));
}

}  // namespace twentyone
