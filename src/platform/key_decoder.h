// Turns the keys that curses reports into the PC forms the game reads: one
// character for an ordinary key, code 0 and the scan code for an extended
// one. Unknown input becomes "" and is dropped.
#pragma once

#include <cwchar>

#include "game_state.h"

namespace twentyone::platform {

// isFunctionKey: curses said KEY_CODE_YES, so `key` is one of its KEY_ codes.
Text pcKey(bool isFunctionKey, wint_t key);

// Teaches curses the F1-F4 and cursor-key sequences of terminals whose
// description lacks them.
void defineExtraFunctionKeys();

}  // namespace twentyone::platform
