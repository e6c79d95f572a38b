#include "platform/key_decoder.h"

#include <curses.h>

#include <array>

#include "console/cp437.h"

namespace twentyone::platform {

namespace {

struct ScanCode {
    int cursesKey;
    unsigned char scanCode;
};

// The PC scan codes of the extended keys.
constexpr std::array<ScanCode, 35> scanCodes = {{
    {KEY_F(1), 59},  {KEY_F(2), 60},  {KEY_F(3), 61},  {KEY_F(4), 62},  {KEY_F(5), 63},   {KEY_F(6), 64},
    {KEY_F(7), 65},  {KEY_F(8), 66},  {KEY_F(9), 67},  {KEY_F(10), 68}, {KEY_F(11), 133}, {KEY_F(12), 134},
    {KEY_F(13), 84}, {KEY_F(14), 85}, {KEY_F(15), 86}, {KEY_F(16), 87}, {KEY_F(17), 88},  {KEY_F(18), 89},
    {KEY_F(19), 90}, {KEY_F(20), 91}, {KEY_F(21), 92}, {KEY_F(22), 93}, {KEY_F(23), 135}, {KEY_F(24), 136},
    {KEY_UP, 72},    {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77}, {KEY_HOME, 71},   {KEY_END, 79},
    {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},    {KEY_DC, 83},    {KEY_B2, 76},
}};

Text extended(unsigned char scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

Text functionKey(wint_t key) {
    if (key == KEY_ENTER) return "\r";
    if (key == KEY_BACKSPACE) return "\b";
    if (key == KEY_BTAB) return extended(15);
    for (const auto& entry : scanCodes) {
        if (static_cast<wint_t>(entry.cursesKey) == key) return extended(entry.scanCode);
    }
    return "";
}

Text characterKey(wint_t key) {
    if (key == '\n') return "\r";  // Enter, where the terminal sends a line feed
    if (key == 0x7F) return "\b";  // the backspace key of most terminals
    if (key < 0x80) return Text(1, static_cast<char>(key));
    const int code = cp437Code(static_cast<char32_t>(key));
    if (code < 0x80) return "";
    return Text(1, static_cast<char>(code));
}

}  // namespace

Text pcKey(bool isFunctionKey, wint_t key) { return isFunctionKey ? functionKey(key) : characterKey(key); }

void defineExtraFunctionKeys() {
    struct Sequence {
        const char* bytes;
        int key;
    };
    static constexpr Sequence sequences[] = {
        {"\033OP", KEY_F(1)},
        {"\033OQ", KEY_F(2)},
        {"\033OR", KEY_F(3)},
        {"\033OS", KEY_F(4)},
        {"\033[11~", KEY_F(1)},
        {"\033[12~", KEY_F(2)},
        {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)},
        {"\033[[A", KEY_F(1)},
        {"\033[[B", KEY_F(2)},
        {"\033[[C", KEY_F(3)},
        {"\033[[D", KEY_F(4)},
        // The cursor keys of a terminal that ignores the keypad mode.
        {"\033[A", KEY_UP},
        {"\033[B", KEY_DOWN},
        {"\033[C", KEY_RIGHT},
        {"\033[D", KEY_LEFT},
        {"\033[H", KEY_HOME},
        {"\033[F", KEY_END},
    };
    for (const auto& sequence : sequences) {
        if (key_defined(sequence.bytes) == 0) define_key(sequence.bytes, sequence.key);
    }
}

}  // namespace twentyone::platform
