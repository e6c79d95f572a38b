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
    foreground_ = clamp(foreground, 0, 31);
    background_ = clamp(background, 0, 15);
}

void Screen::setColour(int foreground, int background, int border) {
    setColour(foreground, background);
    border_ = clamp(border, 0, 15);
}

void Screen::setForeground(int foreground) { foreground_ = clamp(foreground, 0, 31); }

void Screen::clearScreen() {
    const Cell blank{' ', currentAttribute()};
    for (auto& row : cells_) row.fill(blank);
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

void Screen::writeCharacters(std::string_view text) {
    for (const char code : text) writeCharacter(code);
}

void Screen::writeCharacter(char code) {
    if (column_ > screenColumns) newLine();
    cells_[row_ - 1][column_ - 1] = Cell{static_cast<std::uint8_t>(code), currentAttribute()};
    ++column_;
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
    std::copy(cells_.begin() + 1, cells_.begin() + scrollBottomRow, cells_.begin());
    cells_[scrollBottomRow - 1].fill(Cell{' ', currentAttribute()});
}

const Cell& Screen::cell(int row, int column) const {
    return cells_[clamp(row, 1, screenRows) - 1][clamp(column, 1, screenColumns) - 1];
}

}  // namespace twentyone
