// What a tap on each cell of the screen means, so that the trainer can be
// played with a finger: a small box with a word in it (Hit, Stand, Play,
// Quit, the menu's boxes) is the word's first letter; "Press X to ..." makes
// its whole section of the frame (between the frame's lines) key X; "F1= ..."
// is F1 over its words; "(Y/n)" and "(y/N)" are Y on the Y and N on the n;
// "Press Esc." is Esc over its words. Elsewhere a tap means nothing here
// (the page makes it Space).
#pragma once

#include <array>

#include "console/screen.h"

namespace twentyone::platform {

// A cell's tap key: 0 for none, a letter in upper case, tapEscape, or
// tapFunctionKey + n for Fn.
inline constexpr char tapEscape = 27;
inline constexpr char tapFunctionKey = 0;  // F1 is 1, F12 is 12

using TapKeys = std::array<char, screenRows * screenColumns>;

// Row by row from the top, as web_host.h's tap_keys takes them.
TapKeys tapKeysOf(const Screen& screen);

}  // namespace twentyone::platform
