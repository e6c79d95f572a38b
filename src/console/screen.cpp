#include "console/screen.h"

#include <algorithm>

namespace twentyone {

namespace {

// Out-of-range arguments are clamped here, once, so nothing is ever written
// outside the screen.
int clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

}  // namespace

Screen::Screen() = default;

void Screen::locate(int row, int column) {
    row_ = clamp(row, 1, screenRows);
    column_ = clamp(column, 1, screenColumns);
}

void Screen::setColour(int foreground, int background) {
    foreground_ = clamp(foreground, colour::black, colour::blinking(colour::white));
    background_ = clamp(background, colour::black, colour::white);
}

void Screen::setColour(int foreground, int background, int border) {
    setColour(foreground, background);
    border_ = clamp(border, colour::black, colour::white);
}

void Screen::setForeground(int foreground) {
    foreground_ = clamp(foreground, colour::black, colour::blinking(colour::white));
}

void Screen::clearScreen() {
    const Cell blank{' ', currentAttribute()};
    for (auto& row : cells_) row.fill(blank);
    scrollTop_ = 0;
    row_ = 1;
    column_ = 1;
}

void Screen::printText(std::string_view text) {
    const auto length = static_cast<int>(text.size());
    const int columnsLeft = screenColumns + 1 - column_;
    if (column_ > 1 && length > columnsLeft) newLine();
    writeCharacters(text);
}

void Screen::printLine(std::string_view text) {
    printText(text);
    newLine();
}

// A run of characters goes into its row at once, with the colour taken once.
void Screen::writeCharacters(std::string_view text) {
    const Attribute attribute = currentAttribute();
    while (!text.empty()) {
        if (column_ > screenColumns) newLine();
        const std::size_t fits = std::min<std::size_t>(text.size(), screenColumns + 1 - column_);
        Cell* cell = rowAt(row_).data() + (column_ - 1);
        for (std::size_t i = 0; i < fits; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attribute};
        column_ += static_cast<int>(fits);
        text.remove_prefix(fits);
    }
}

void Screen::newLine() {
    column_ = 1;
    if (row_ >= scrollBottomRow) {
        scrollUp();
        row_ = scrollBottomRow;
    } else {
        ++row_;
    }
}

void Screen::scrollUp() {
    scrollTop_ = (scrollTop_ + 1) % scrollBottomRow;
    rowAt(scrollBottomRow).fill(Cell{' ', currentAttribute()});
}

Screen::Row& Screen::rowAt(int row) {
    if (row > scrollBottomRow) return cells_[row - 1];
    return cells_[(scrollTop_ + row - 1) % scrollBottomRow];
}

const Cell& Screen::cell(int row, int column) const {
    const int clampedRow = clamp(row, 1, screenRows);
    const int stored =
        clampedRow > scrollBottomRow ? clampedRow - 1 : (scrollTop_ + clampedRow - 1) % scrollBottomRow;
    return cells_[stored][clamp(column, 1, screenColumns) - 1];
}

}  // namespace twentyone
