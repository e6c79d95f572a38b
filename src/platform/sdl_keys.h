// The window's keys in the terminal's forms: a key that SDL reports as a
// keyboard event becomes the bytes a terminal of the xterm kind sends for
// it, and the window decodes those through the terminal's own key table
// (key_table.h), so both give the game the same PC form of every key.
// Letters, digits and signs come as SDL's text input instead (the
// keyboard's layout and Shift applied); Alt with one of them gives the key
// itself, as the text input has it.
#pragma once

#include <SDL_keyboard.h>

#include <string>

namespace twentyone::platform {

// The terminal's bytes for the key with the modifiers held (SDL's KMOD_*);
// "" for a key that the text input brings or that has no PC form.
std::string terminalBytesOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace twentyone::platform
