#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace twentyone::platform {
namespace {

Text extended(int scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

// SDL's key events through the terminal's table: the PC form of each key,
// with the modifiers as the PC's keyboard gives them.
TEST(SdlKeys, KeyEventsBecomeThePcFormsThroughTheTerminalsTable) {
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        Text expected;
    } cases[] = {
        {SDLK_F1, KMOD_NONE, extended(59)},     {SDLK_F2, KMOD_NONE, extended(60)},
        {SDLK_F3, KMOD_NONE, extended(61)},     {SDLK_F5, KMOD_NONE, extended(63)},
        {SDLK_F10, KMOD_NONE, extended(68)},    {SDLK_F11, KMOD_NONE, extended(133)},
        {SDLK_F12, KMOD_NONE, extended(134)},   {SDLK_F1, KMOD_LSHIFT, extended(84)},
        {SDLK_F2, KMOD_RCTRL, extended(95)},    {SDLK_F3, KMOD_LALT, extended(106)},
        {SDLK_F12, KMOD_LALT, extended(140)},   {SDLK_UP, KMOD_NONE, extended(72)},
        {SDLK_DOWN, KMOD_NONE, extended(80)},   {SDLK_LEFT, KMOD_NONE, extended(75)},
        {SDLK_RIGHT, KMOD_NONE, extended(77)},  {SDLK_UP, KMOD_LCTRL, extended(141)},
        {SDLK_HOME, KMOD_NONE, extended(71)},   {SDLK_END, KMOD_NONE, extended(79)},
        {SDLK_PAGEUP, KMOD_NONE, extended(73)}, {SDLK_PAGEDOWN, KMOD_NONE, extended(81)},
        {SDLK_INSERT, KMOD_NONE, extended(82)}, {SDLK_DELETE, KMOD_NONE, extended(83)},
        {SDLK_RETURN, KMOD_NONE, "\r"},         {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_RETURN, KMOD_LALT, extended(28)}, {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},      {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_TAB, KMOD_LSHIFT, extended(15)},  {SDLK_c, KMOD_LCTRL, "\x03"},
    };
    for (const auto& c : cases) {
        KeyDecoder decoder = windowKeyDecoder();
        EXPECT_EQ(keysOfEvent(decoder, terminalBytesOf(c.key, c.modifiers), 1.0),
                  std::vector<Text>{c.expected})
            << "key " << c.key << " with modifiers " << c.modifiers;
    }
}

// Letters, digits and signs come as text input, with Shift and the layout
// applied; their key events bring nothing, so no key arrives twice.
TEST(SdlKeys, TextInputBringsLettersAndDigitsAndTheirKeyEventsNothing) {
    for (const SDL_Keycode key : {SDLK_h, SDLK_s, SDLK_1, SDLK_SPACE, SDLK_MINUS}) {
        EXPECT_EQ(terminalBytesOf(key, KMOD_NONE), "") << key;
        EXPECT_EQ(terminalBytesOf(key, KMOD_LSHIFT), "") << key;
        EXPECT_EQ(terminalBytesOf(key, KMOD_LALT), "") << key;
    }
    EXPECT_EQ(terminalBytesOf(SDLK_LSHIFT, KMOD_LSHIFT), "");
    KeyDecoder decoder = windowKeyDecoder();
    EXPECT_EQ(keysOfEvent(decoder, "H", 1.0), std::vector<Text>{"H"});
    EXPECT_EQ(keysOfEvent(decoder, "3", 1.0), std::vector<Text>{"3"});
    // A character of the PC's set is its code; one beyond it is no key.
    EXPECT_EQ(keysOfEvent(decoder, "\xc3\xa9", 1.0), std::vector<Text>{"\x82"});
    EXPECT_TRUE(keysOfEvent(decoder, "\xe2\x82\xac", 1.0).empty());
}

// An Esc key is complete at once: the next event is a key of its own.
TEST(SdlKeys, EscIsTheEscKeyAtOnceAndTheNextEventAKeyOfItsOwn) {
    KeyDecoder decoder = windowKeyDecoder();
    EXPECT_EQ(keysOfEvent(decoder, terminalBytesOf(SDLK_ESCAPE, KMOD_NONE), 1.0), std::vector<Text>{"\x1b"});
    EXPECT_EQ(keysOfEvent(decoder, "O", 1.0), std::vector<Text>{"O"});
    EXPECT_EQ(decoder.deadline(), forever);
}

}  // namespace
}  // namespace twentyone::platform
