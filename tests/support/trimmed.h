// Screen text as a test compares it: without the blanks that fill a row or
// a field to its end.
#pragma once

#include <string>

namespace twentyone::testing {

inline std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace twentyone::testing
