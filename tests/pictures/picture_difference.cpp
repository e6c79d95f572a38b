#include "picture_difference.h"

#include <cstddef>

namespace twentyone::platform {

namespace {

bool cellDiffers(const TextModePixels& a, const TextModePixels& b, int row, int column) {
    for (int y = 0; y < glyphHeight; ++y) {
        const auto start = static_cast<std::size_t>(((row - 1) * glyphHeight + y) * pictureWidth +
                                                    (column - 1) * glyphWidth);
        for (std::size_t x = 0; x < glyphWidth; ++x) {
            if (a.pixels[start + x] != b.pixels[start + x]) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CellPlace> differingCells(const TextModePixels& a, const TextModePixels& b) {
    std::vector<CellPlace> cells;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (cellDiffers(a, b, row, column)) cells.push_back({row, column});
        }
    }
    return cells;
}

std::string differingCellsText(const std::vector<CellPlace>& cells) {
    if (cells.empty()) return "";
    constexpr std::size_t named = 12;
    std::string text =
        std::to_string(cells.size()) + (cells.size() == 1 ? " cell differs:" : " cells differ:");
    for (std::size_t i = 0; i < cells.size() && i < named; ++i) {
        text += (i == 0 ? " " : ", ");
        text += "(row " + std::to_string(cells[i].row) + ", column " + std::to_string(cells[i].column) + ")";
    }
    if (cells.size() > named) text += ", ...";
    return text;
}

}  // namespace twentyone::platform
