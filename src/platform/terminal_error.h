// The screen device cannot be used, whichever stands in for it (the
// terminal or the window); the message says why, in one line.
#pragma once

#include <stdexcept>

namespace twentyone::platform {

struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace twentyone::platform
