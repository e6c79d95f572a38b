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
#include <vector>

#include "platform/keys/key_decoder.h"

namespace twentyone::platform {

// The terminal's bytes for the key with the modifiers held (SDL's KMOD_*);
// "" for a key that the text input brings or that has no PC form.
std::string terminalBytesOf(SDL_Keycode key, Uint16 modifiers);

// The terminal's key table as a terminal without a description of its own
// has it (every form terminalBytesOf makes is in it), for UTF-8 text.
KeyDecoder windowKeyDecoder();

// The keys of one event's bytes: an event is one whole key, so a lone Esc
// is the Esc key at once, not the start of a sequence still to come.
std::vector<Text> keysOfEvent(KeyDecoder& decoder, const std::string& bytes, double nowSeconds);

}  // namespace twentyone::platform
