#include "platform/terminal/too_small_message.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/product.h"
#include "console/screen.h"

namespace twentyone::platform {

namespace {

using Words = std::vector<std::string>;

void appendWords(Words& words, std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

Words wordsOf(std::string_view text) {
    Words words;
    appendWords(words, text);
    return words;
}

// A size is one word: "80 x" at the end of one row and "25" at the start of
// the next would read as two numbers.
std::string sizeWord(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

std::vector<Words> paragraphs(int columns, int rows) {
    Words sizes = wordsOf(joinTexts(productName, " needs a terminal of at least"));
    sizes.push_back(sizeWord(screenColumns, screenRows) + ";");
    appendWords(sizes, "this one is");
    sizes.push_back(sizeWord(columns, rows) + ".");
    return {sizes, wordsOf("Make it larger to go on; keys typed meanwhile wait until then."),
            wordsOf("Press Ctrl-C to leave. The window (twentyone --window) needs no terminal.")};
}

void layOutParagraph(const Words& words, std::size_t width, std::vector<std::string>& rows) {
    std::string row;
    for (std::string word : words) {
        if (!row.empty() && row.size() + 1 + word.size() <= width) {
            row += ' ' + word;
            continue;
        }
        if (!row.empty()) rows.push_back(row);
        for (; word.size() > width; word.erase(0, width)) rows.push_back(word.substr(0, width));
        row = word;
    }
    if (!row.empty()) rows.push_back(row);
}

}  // namespace

std::vector<std::string> tooSmallMessage(int columns, int rows, int width) {
    const auto usable = static_cast<std::size_t>(std::max(1, width));
    std::vector<std::string> laidOut;
    for (const Words& paragraph : paragraphs(columns, rows)) layOutParagraph(paragraph, usable, laidOut);
    return laidOut;
}

}  // namespace twentyone::platform
