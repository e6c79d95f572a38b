// The product's name and version, as the screens, the window's title, the
// too-small terminal's message and --version show them, and the joining of
// fixed texts at compile time, so that a row of fixed width that holds them
// can be checked for its width where it is written.
#pragma once

#include <cstddef>
#include <string_view>

namespace twentyone {

inline constexpr char productName[] = "Twentyonecoachkit";
inline constexpr char productVersion[] = "3.2d";

// Fixed texts joined, with the terminating zero of a C string.
template <std::size_t length>
struct JoinedText {
    char bytes[length + 1] = {};
    constexpr std::string_view view() const { return {bytes, length}; }
    constexpr const char* c_str() const { return bytes; }
    constexpr operator std::string_view() const { return view(); }
};

template <std::size_t... sizes>
consteval JoinedText<((sizes - 1) + ...)> joinTexts(const char (&... parts)[sizes]) {
    JoinedText<((sizes - 1) + ...)> joined;
    std::size_t at = 0;
    const auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) joined.bytes[at++] = part[i];
    };
    (append(parts, sizes), ...);
    return joined;
}

}  // namespace twentyone
