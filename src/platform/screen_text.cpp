#include "platform/screen_text.h"

#include "console/cp437.h"
#include "platform/ascii_glyphs.h"

namespace twentyone::platform {
namespace {

bool rowIsBlank(const Screen& screen, int row) {
    for (int column = 1; column <= screenColumns; ++column) {
        if (screen.cell(row, column).code != ' ' && screen.cell(row, column).code != 0) return false;
    }
    return true;
}

}  // namespace

std::string screenText(const Screen& screen, bool utf8) {
    int lastRow = screenRows;
    while (lastRow > 0 && rowIsBlank(screen, lastRow)) --lastRow;
    std::string text;
    for (int row = 1; row <= lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= screenColumns; ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            if (utf8) {
                appendUtf8Glyph(line, code);
            } else {
                line += asciiStandIn(code);
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}

}  // namespace twentyone::platform
