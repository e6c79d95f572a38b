// The key wait and the standard pause that every screen uses.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/text.h"

namespace twentyone {

// A key as the key wait takes it: upper-cased, F1-F4 as "1"-"4".
struct KeyPress {
    Text key;
    bool allowed = false;  // one of the allowed keys
    double takenAt = 0;    // the monotonic clock when the key was taken, before its tone
};

// Waits for one key; the accept tone confirms an allowed key, the reject
// tone any other. With no allowed keys every key is refused by its tone, and
// ends the wait all the same.
KeyPress waitKey(Console& console, std::string_view allowedKeys);

// Waits the seconds; keys typed meanwhile stay for the next waitKey.
void pause(Console& console, float seconds);

}  // namespace twentyone
