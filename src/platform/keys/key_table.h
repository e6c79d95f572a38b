// The one table of the keys that arrive as escape sequences: every
// extended key of the PC keyboard with its scan codes plain, with Shift,
// with Ctrl and with Alt, the terminfo names under which a terminal
// describes it, and the forms that common terminals send where their
// description names nothing; the keypad in its application mode; and Alt
// with a letter, a digit, a sign, Esc, Space or one of those keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/keys/key_decoder.h"

namespace twentyone::platform {

// The terminal's string capability of that terminfo name; "" when it has none.
using TerminfoLookup = std::function<std::string(const char* name)>;

// The keypad first, then the sequences of the terminal (they win where a
// common form means something else there), then the common forms, then Alt
// with a key.
std::vector<KeySequence> keySequences(const TerminfoLookup& terminfo);

}  // namespace twentyone::platform
