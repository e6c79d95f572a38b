#include "platform/web/tap_keys.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace twentyone::platform {
namespace {

// The frame's lines in code page 437: the vertical ones end a row's words,
// the horizontal ones (─ and ═) end a section above and below and give its
// width.
bool isVerticalLine(std::uint8_t code) {
    switch (code) {
        case 0xB3:
        case 0xB4:
        case 0xB5:
        case 0xB6:
        case 0xB9:
        case 0xBA:
        case 0xC3:
        case 0xC6:
        case 0xC7:
        case 0xCC:
            return true;
        default:
            return false;
    }
}

bool isHorizontalLine(std::uint8_t code) { return code == 0xC4 || code == 0xCD; }

class TapMap {
public:
    explicit TapMap(const Screen& screen) : screen_(screen) {
        for (int row = 1; row <= screenRows; ++row) text_[row - 1] = rowText(row);
    }

    void markSections();
    void markBoxes();
    void markFunctionKeys();
    void markAnswers();
    void markEscape();
    const TapKeys& keys() const { return keys_; }

private:
    std::string rowText(int row) const {
        std::string text;
        for (int column = 1; column <= screenColumns; ++column)
            text += static_cast<char>(screen_.cell(row, column).code);
        return text;
    }
    std::uint8_t code(int row, int column) const { return screen_.cell(row, column).code; }
    void mark(int row, int firstColumn, int lastColumn, char key) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            keys_[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)] = key;
    }
    // The last column of the words from that column: up to two blanks, a
    // line of the frame or the row's end.
    int wordsEnd(int row, int column) const {
        const std::string& text = text_[row - 1];
        int end = column;
        while (end < screenColumns && !isVerticalLine(code(row, end + 1)) &&
               !(text[end] == ' ' && (end + 1 >= screenColumns || text[end + 1] == ' ')))
            ++end;
        return end;
    }
    void markSection(int row, int column, char key);

    const Screen& screen_;
    std::array<std::string, screenRows> text_;
    TapKeys keys_{};
};

// "Press X to ...": the rows above and below up to the frame's horizontal
// lines, between its vertical lines.
void TapMap::markSections() {
    for (int row = 1; row <= screenRows; ++row) {
        const std::string& text = text_[row - 1];
        for (std::size_t at = text.find("Press "); at != std::string::npos;
             at = text.find("Press ", at + 1)) {
            const std::size_t letter = at + 6;
            if (letter + 1 >= text.size() || std::isalpha(static_cast<unsigned char>(text[letter])) == 0 ||
                text[letter + 1] != ' ')
                continue;
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter])));
            markSection(row, static_cast<int>(at) + 1, key);
        }
    }
}

void TapMap::markSection(int row, int column, char key) {
    int top = row;
    while (top > 1 && !isHorizontalLine(code(top - 1, column))) --top;
    int bottom = row;
    while (bottom < screenRows && !isHorizontalLine(code(bottom + 1, column))) ++bottom;
    // The section is as wide as the line above it (or below it, at the top
    // of the screen); without either, as the words' row between its lines.
    const int lineRow = top > 1 ? top - 1 : (bottom < screenRows ? bottom + 1 : 0);
    int left = column;
    int right = column;
    if (lineRow != 0) {
        while (left > 1 && isHorizontalLine(code(lineRow, left - 1))) --left;
        while (right < screenColumns && isHorizontalLine(code(lineRow, right + 1))) ++right;
    } else {
        while (left > 1 && !isVerticalLine(code(row, left - 1))) --left;
        while (right < screenColumns && !isVerticalLine(code(row, right + 1))) ++right;
    }
    for (int r = top; r <= bottom; ++r) mark(r, left, right, key);
}

// A box of three rows, ╔═╗ over ║ word ║ over ╚═╝: the word's first letter.
void TapMap::markBoxes() {
    for (int row = 1; row + 2 <= screenRows; ++row) {
        for (int left = 1; left <= screenColumns; ++left) {
            if (code(row, left) != 0xC9 || code(row + 1, left) != 0xBA || code(row + 2, left) != 0xC8)
                continue;
            int right = left + 1;
            while (right <= screenColumns && code(row, right) == 0xCD) ++right;
            if (right > screenColumns || code(row, right) != 0xBB || code(row + 1, right) != 0xBA ||
                code(row + 2, right) != 0xBC)
                continue;
            const std::string inside = text_[row].substr(left, right - left - 1);
            const std::size_t first = inside.find_first_not_of(' ');
            if (first == std::string::npos || std::isalpha(static_cast<unsigned char>(inside[first])) == 0)
                continue;
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(inside[first])));
            for (int r = row; r <= row + 2; ++r) mark(r, left, right, key);
        }
    }
}

// "F1= View Chart ...": F1 over its words.
void TapMap::markFunctionKeys() {
    for (int row = 1; row <= screenRows; ++row) {
        const std::string& text = text_[row - 1];
        for (std::size_t at = 0; at + 2 < text.size(); ++at) {
            if (text[at] != 'F' || std::isdigit(static_cast<unsigned char>(text[at + 1])) == 0) continue;
            std::size_t equals = at + 2;
            int number = text[at + 1] - '0';
            if (std::isdigit(static_cast<unsigned char>(text[equals])) != 0)
                number = number * 10 + (text[equals++] - '0');
            if (equals >= text.size() || text[equals] != '=' || number < 1 || number > 12) continue;
            mark(row, static_cast<int>(at) + 1, wordsEnd(row, static_cast<int>(equals) + 1),
                 static_cast<char>(tapFunctionKey + number));
        }
    }
}

// "(Y/n)" or "(y/N)": Y on "(Y", N on "/n)".
void TapMap::markAnswers() {
    for (int row = 1; row <= screenRows; ++row) {
        std::string folded = text_[row - 1];
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t at = folded.find("(y/n)");
        if (at == std::string::npos) continue;
        const int column = static_cast<int>(at) + 1;
        mark(row, column, column + 1, 'Y');
        mark(row, column + 2, column + 4, 'N');
    }
}

// "Press Esc.": Esc over its words.
void TapMap::markEscape() {
    for (int row = 1; row <= screenRows; ++row) {
        const std::size_t at = text_[row - 1].find("Press Esc.");
        if (at == std::string::npos) continue;
        mark(row, static_cast<int>(at) + 1, wordsEnd(row, static_cast<int>(at) + 1), tapEscape);
    }
}

}  // namespace

TapKeys tapKeysOf(const Screen& screen) {
    TapMap map(screen);
    map.markSections();
    map.markBoxes();
    map.markFunctionKeys();
    map.markAnswers();
    map.markEscape();
    return map.keys();
}

}  // namespace twentyone::platform
