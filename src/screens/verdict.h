// The end of a session: the verdict on the bankroll against the $100 the
// session began with, then the end of the program.
#pragma once

#include "console/console.h"

namespace twentyone {

[[noreturn]] void endSession(Console& console, float bankroll);

}  // namespace twentyone
