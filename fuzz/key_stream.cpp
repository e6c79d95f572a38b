#include "key_stream.h"

#include <array>

namespace twentyone::fuzzing {

namespace {

constexpr std::size_t headerBytes = 3;

// "" is no mode word at all; the rest show the case-blind match, the dropped
// leading blanks and the words that are neither mode.
const std::array<std::vector<std::string>, 8> modes = {{
    {},
    {"A"},
    {"H"},
    {"a"},
    {"  h"},
    {"X"},
    {"A", "B"},
    {"AH"},
}};

// The scan codes after code 0: F1-F10, then Home, Up, PgUp, Left, Right, End,
// Down, PgDn, Ins, Del, then a few that no key of this keyboard sends.
constexpr std::array<std::uint8_t, 32> scanCodes = {
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x3B, 0x3C, 0x3D, 0x48, 0x50, 0x00, 0x01, 0x0F, 0x85, 0x86, 0xFF, 0x7F,
};

Text extended(std::uint8_t scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

}  // namespace

Session readSession(const std::uint8_t* data, std::size_t size) {
    Session session;
    if (size > 0) session.arguments = modes[(data[0] & 0x7F) % modes.size()];
    if (size > 0) session.drill = (data[0] & 0x80) != 0;
    if (size > 1) session.printerFailsAtLine = data[1] % 26;
    if (size > 2) session.startSeconds = data[2] * 337.0;
    for (std::size_t i = headerBytes; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte < 0x80) {
            session.events.push_back({Text(1, static_cast<char>(byte))});
        } else if (byte < 0xA0) {
            session.events.push_back({extended(scanCodes[byte & 0x1F])});
        } else if (byte < 0xC0) {
            session.events.push_back({"", 0.05 * (1 << (byte & 0x0F))});
        } else if (i + 1 < size) {
            const std::uint8_t next = data[++i];
            session.events.push_back({(byte & 1) != 0 ? extended(next) : Text(1, static_cast<char>(next))});
        }
    }
    return session;
}

}  // namespace twentyone::fuzzing
