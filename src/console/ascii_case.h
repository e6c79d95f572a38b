// Upper-casing as the program does it everywhere: the 26 ASCII letters only,
// so the code page 437 letters above 127 keep their case whatever the
// locale.
#pragma once

#include <string>

namespace twentyone {

constexpr char upperCased(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperCased(std::string text) {
    for (char& c : text) c = upperCased(c);
    return text;
}

}  // namespace twentyone
