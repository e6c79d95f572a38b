#include "platform/frame_diff.h"

#include <cmath>

namespace twentyone::platform {

bool blinkHiddenAt(double nowSeconds) {
    return std::fmod(std::floor(nowSeconds / blinkPhaseSeconds), 2.0) != 0;
}

double nextBlinkChangeAfter(double nowSeconds) {
    return (std::floor(nowSeconds / blinkPhaseSeconds) + 1) * blinkPhaseSeconds;
}

bool anyBlinking(const Screen& screen) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (screen.cell(row, column).attribute.blinks()) return true;
        }
    }
    return false;
}

void changedCells(const Screen& model, bool blinkHidden, ShownFrame& shown, std::vector<CellPlace>& changed) {
    changed.clear();
    for (int row = 1; row <= screenRows; ++row) {
        auto& shownRow = shown[row - 1];
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell cell = model.cell(row, column);
            const bool hidden = blinkHidden && cell.attribute.blinks();
            const std::uint8_t code = hidden ? std::uint8_t{' '} : cell.code;
            ShownCell& was = shownRow[column - 1];
            if (was.valid && was.code == code && was.attribute == cell.attribute.value) continue;
            was = ShownCell{code, cell.attribute.value, true};
            changed.push_back(CellPlace{row, column});
        }
    }
}

}  // namespace twentyone::platform
