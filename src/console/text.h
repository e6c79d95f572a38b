// The texts of the program: code page 437 byte strings, as the screen and
// the printer take them.
#pragma once

#include <string>

namespace twentyone {

using Text = std::string;

}  // namespace twentyone
