// Arbitrary bytes read as a session: a short header that chooses the mode
// text, the printer's failing line and the moment of the first key, then a
// stream of keys in their PC form with pauses of the typist among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/records.h"

namespace twentyone::fuzzing {

// One thing the typist does: a key, or a pause with no key waiting.
struct KeyEvent {
    Text key;  // "" for a pause
    double pauseSeconds = 0;
};

struct Session {
    std::vector<std::string> arguments;  // the command line's mode words
    int printerFailsAtLine = 0;          // 0 never, else the send (1-25) that fails
    bool drill = false;                  // a drill, unless the mode plays by itself
    double startSeconds = 0;             // seconds past midnight as the title appears
    std::vector<KeyEvent> events;
};

// Header: byte 0 the mode (its top bit a drill), byte 1 the printer's failing line, byte 2 the
// start time. Then each byte below 0x80 is that character as a key (letters,
// digits, Enter, Esc, any control); 0x80-0x9F a two-character key (code 0 and
// a scan code: F1-F10, the arrows and the editing keys); 0xA0-0xBF a pause;
// 0xC0-0xFF takes the next byte too, as a raw scan code after code 0 (odd)
// or as a single character from the upper half of the code page (even).
Session readSession(const std::uint8_t* data, std::size_t size);

}  // namespace twentyone::fuzzing
