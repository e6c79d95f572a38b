#include "platform/window/window_frame.h"

namespace twentyone::platform {

const std::vector<PixelRect>& WindowFrame::update(const Screen& model, double nowSeconds) {
    const bool blinkHidden = blinkHiddenAt(nowSeconds);
    changedCells(model, blinkHidden, shown_, changed_);
    rectangles_.clear();
    for (const CellPlace place : changed_) {
        paintCell(picture_, place.row, place.column, model.cell(place.row, place.column), blinkHidden);
        const PixelRect cell{(place.column - 1) * glyphWidth, (place.row - 1) * glyphHeight, glyphWidth,
                             glyphHeight};
        // changedCells goes row by row, left to right: a cell right after
        // the last rectangle in its row widens it.
        if (!rectangles_.empty() && rectangles_.back().y == cell.y &&
            rectangles_.back().x + rectangles_.back().width == cell.x) {
            rectangles_.back().width += glyphWidth;
        } else {
            rectangles_.push_back(cell);
        }
    }
    return rectangles_;
}

}  // namespace twentyone::platform
