// What the terminal shows while it is too small for the picture, laid out in
// whole words across its width.
#pragma once

#include <string>
#include <vector>

namespace twentyone::platform {

// The rows of the message for a terminal of `columns` x `rows` as the kernel
// reports it, each at most `width` characters: a word longer than that is
// cut, no other.
std::vector<std::string> tooSmallMessage(int columns, int rows, int width);

}  // namespace twentyone::platform
