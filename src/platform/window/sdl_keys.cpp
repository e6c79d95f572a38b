#include "platform/window/sdl_keys.h"

#include <array>

#include "platform/keys/key_table.h"

namespace twentyone::platform {
namespace {

// The xterm form of a function or cursor key: CSI number ; modifier final,
// or without a modifier its plain form.
struct XtermKey {
    SDL_Keycode key;
    const char* plain;
    int csiNumber;
    char csiFinal;
};

// clang-format off
constexpr std::array<XtermKey, 22> xtermKeys = {{
    {SDLK_F1, "\033OP", 1, 'P'},     {SDLK_F2, "\033OQ", 1, 'Q'},     {SDLK_F3, "\033OR", 1, 'R'},
    {SDLK_F4, "\033OS", 1, 'S'},     {SDLK_F5, "\033[15~", 15, '~'},  {SDLK_F6, "\033[17~", 17, '~'},
    {SDLK_F7, "\033[18~", 18, '~'},  {SDLK_F8, "\033[19~", 19, '~'},  {SDLK_F9, "\033[20~", 20, '~'},
    {SDLK_F10, "\033[21~", 21, '~'}, {SDLK_F11, "\033[23~", 23, '~'}, {SDLK_F12, "\033[24~", 24, '~'},
    {SDLK_UP, "\033[A", 1, 'A'},     {SDLK_DOWN, "\033[B", 1, 'B'},   {SDLK_RIGHT, "\033[C", 1, 'C'},
    {SDLK_LEFT, "\033[D", 1, 'D'},   {SDLK_HOME, "\033[H", 1, 'H'},   {SDLK_END, "\033[F", 1, 'F'},
    {SDLK_PAGEUP, "\033[5~", 5, '~'},  {SDLK_PAGEDOWN, "\033[6~", 6, '~'},
    {SDLK_INSERT, "\033[2~", 2, '~'},  {SDLK_DELETE, "\033[3~", 3, '~'},
}};
// clang-format on

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
int xtermModifier(Uint16 modifiers) {
    return 1 + ((modifiers & KMOD_SHIFT) != 0 ? 1 : 0) + ((modifiers & KMOD_ALT) != 0 ? 2 : 0) +
           ((modifiers & KMOD_CTRL) != 0 ? 4 : 0);
}

std::string xtermForm(const XtermKey& key, Uint16 modifiers) {
    const int modifier = xtermModifier(modifiers);
    if (modifier == 1) return key.plain;
    return "\033[" + std::to_string(key.csiNumber) + ";" + std::to_string(modifier) + key.csiFinal;
}

// Enter, Esc, Backspace and Tab as a terminal sends them; Alt puts an Esc
// before them, Shift-Tab is a sequence of its own.
std::string controlKeyBytes(SDL_Keycode key, Uint16 modifiers) {
    const std::string alt = (modifiers & KMOD_ALT) != 0 ? "\033" : "";
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return alt + "\r";
        case SDLK_ESCAPE:
            return "\033";
        case SDLK_BACKSPACE:
            return alt + "\x7f";
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) != 0 ? "\033[Z" : alt + "\t";
        default:
            return "";
    }
}

}  // namespace

std::string terminalBytesOf(SDL_Keycode key, Uint16 modifiers) {
    for (const XtermKey& xterm : xtermKeys) {
        if (xterm.key == key) return xtermForm(xterm, modifiers);
    }
    if (std::string bytes = controlKeyBytes(key, modifiers); !bytes.empty()) return bytes;
    // Ctrl with a letter is its control code, as a terminal sends it; the
    // text input brings nothing for it.
    if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0 && key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>(key - SDLK_a + 1));
    return "";
}

KeyDecoder windowKeyDecoder() {
    return KeyDecoder(keySequences([](const char*) { return std::string(); }), Encoding::utf8);
}

std::vector<Text> keysOfEvent(KeyDecoder& decoder, const std::string& bytes, double nowSeconds) {
    std::vector<Text> keys = decoder.feed(bytes, nowSeconds);
    for (Text& key : decoder.expire(decoder.deadline())) keys.push_back(std::move(key));
    return keys;
}

}  // namespace twentyone::platform
