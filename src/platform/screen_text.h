// The text of a screen, left behind when the program ends (the verdict
// stays readable): its rows down to the last that is not blank, trailing
// blanks cut, code page 437 as UTF-8 or as plain ASCII stand-ins.
#pragma once

#include <string>

#include "console/screen.h"

namespace twentyone::platform {

std::string screenText(const Screen& screen, bool utf8);

}  // namespace twentyone::platform
