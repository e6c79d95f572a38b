#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace twentyone::platform {
namespace {

TEST(KeyDecoder, CursesKeysBecomePcForms) {
    struct Case {
        bool functionKey;
        wint_t key;
        Text pc;
    };
    const Case cases[] = {
        {true, static_cast<wint_t>(KEY_F(1)), Text{'\0', ';'}},
        {true, static_cast<wint_t>(KEY_F(2)), Text{'\0', '<'}},
        {true, static_cast<wint_t>(KEY_F(3)), Text{'\0', '='}},
        {true, static_cast<wint_t>(KEY_F(4)), Text{'\0', '>'}},
        {true, static_cast<wint_t>(KEY_UP), Text{'\0', 'H'}},
        {true, static_cast<wint_t>(KEY_DOWN), Text{'\0', 'P'}},
        {true, static_cast<wint_t>(KEY_LEFT), Text{'\0', 'K'}},
        {true, static_cast<wint_t>(KEY_RIGHT), Text{'\0', 'M'}},
        {true, static_cast<wint_t>(KEY_ENTER), "\r"},
        {true, static_cast<wint_t>(KEY_MOUSE), ""},
        {false, L'\r', "\r"},
        {false, L'\n', "\r"},
        {false, 27, "\x1b"},
        {false, L'h', "h"},
        {false, L'S', "S"},
        {false, L';', ";"},
        {false, 0x7F, "\b"},
        {false, L'é', "\x82"},
        {false, L'€', ""},  // not in the PC character set
        {false, L'♥', ""},  // a glyph of the control codes is no key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pcKey(c.functionKey, c.key), c.pc) << "key " << c.key;
    }
}

}  // namespace
}  // namespace twentyone::platform
