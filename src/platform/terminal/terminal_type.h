// What terminfo says of the terminal before curses starts, so that a
// terminal the program cannot use is refused before anything is drawn, with
// the true cause.
#pragma once

#include <string>

namespace twentyone::platform {

// Why the terminal named by TERM cannot show the picture: TERM unset or too
// long to name a type, no file descriptors or memory left to read its
// description, no descriptions at all, an unknown type, or one that cannot
// move the cursor and clear the screen. Empty when it can.
std::string terminalTypeProblem();

// A string capability of the terminal's description, once curses has
// started; empty when the description has none.
std::string terminfoString(const char* name);

// Why curses could not start on a terminal whose type passed the check
// above, given the errno it left: no file descriptors or memory left.
std::string startUpFailure(int error);

}  // namespace twentyone::platform
