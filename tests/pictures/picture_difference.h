// Where two pictures of the text mode differ, told in cells, so that a
// changed picture names the places on the screen that changed.
#pragma once

#include <string>
#include <vector>

#include "platform/frame_diff.h"
#include "platform/text_mode_picture.h"

namespace twentyone::platform {

// The cells (rows and columns from 1, row by row) with a pixel that differs.
std::vector<CellPlace> differingCells(const TextModePixels& a, const TextModePixels& b);

// "3 cells differ: (row 1, column 2), ..." naming the first few; "" when none.
std::string differingCellsText(const std::vector<CellPlace>& cells);

}  // namespace twentyone::platform
