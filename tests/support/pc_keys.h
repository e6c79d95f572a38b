// The keys as the console hands them over: the PC form, in which a key
// without a character of its own is a NUL followed by its scan code.
#pragma once

#include "session/records.h"

namespace twentyone::testing::keys {

inline const Text enter = "\r";
inline const Text esc = "\x1b";
inline const Text f1{'\0', ';'};
inline const Text f2{'\0', '<'};
inline const Text f3{'\0', '='};
inline const Text f4{'\0', '>'};
inline const Text upArrow{'\0', 'H'};  // its scan code is the letter H

}  // namespace twentyone::testing::keys
