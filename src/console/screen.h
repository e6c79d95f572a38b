// The 80 x 25 text screen as the program sees it: cells of a code page 437
// code and a PC attribute byte, the cursor, the current colours and the
// printing rules. The platform only shows this model; nothing else knows how
// text reaches a cell.
//
// Rows and columns count from 1. The cursor column may stand at 81, the
// pending wrap after a row has been filled to column 80: the wrap happens
// only when the next character comes, and only a new line of rows 1-24
// scrolls. Row 25 lies outside the scroll area and never moves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colours.h"

namespace twentyone {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int scrollBottomRow = 24;

// The PC attribute byte: foreground in bits 0-3, background in bits 4-6,
// blink in bit 7. Kept raw; the presenter decodes it.
struct Attribute {
    std::uint8_t value = 0x07;

    static constexpr Attribute of(int foreground, int background) {
        const int blink = (foreground / 16) % 2;
        return {static_cast<std::uint8_t>((blink << 7) | ((background % 8) << 4) | (foreground % 16))};
    }
    constexpr int foreground() const { return value & 0x0F; }
    constexpr int background() const { return (value >> 4) & 0x07; }
    constexpr bool blinks() const { return (value & 0x80) != 0; }
    friend constexpr bool operator==(Attribute, Attribute) = default;
};

struct Cell {
    std::uint8_t code = ' ';
    Attribute attribute;
    friend constexpr bool operator==(Cell, Cell) = default;
};

class Screen {
public:
    Screen();

    void locate(int row, int column);
    void setColour(int foreground, int background);
    void setColour(int foreground, int background, int border);
    void setForeground(int foreground);
    void clearScreen();
    // One item of the printing rules: it moves to the next row first when it
    // does not fit in what is left of this one.
    void printText(std::string_view text);
    void printLine(std::string_view text);
    // Characters from the cursor without the fit step (money texts).
    void writeCharacters(std::string_view text);
    void newLine();

    const Cell& cell(int row, int column) const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }  // 81 is the pending wrap
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int borderColour() const { return border_; }
    Attribute currentAttribute() const { return Attribute::of(foreground_, background_); }

private:
    using Row = std::array<Cell, screenColumns>;
    Row& rowAt(int row);
    void scrollUp();

    // Rows 1-24 are a ring that starts at scrollTop_, so a scroll moves no
    // cells; row 25 stands apart at the end.
    std::array<Row, screenRows> cells_{};
    int scrollTop_ = 0;
    int row_ = 1;
    int column_ = 1;
    int foreground_ = colour::lightGray;
    int background_ = colour::black;
    int border_ = colour::black;
};

}  // namespace twentyone
