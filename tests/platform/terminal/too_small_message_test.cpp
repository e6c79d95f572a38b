#include "platform/terminal/too_small_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twentyone::platform {
namespace {

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : " ") + row;
    return text;
}

// A size ("80 x 25;") is one word.
std::string firstWordOf(const std::string& row) {
    std::size_t end = row.find(' ');
    if (!row.empty() && row[0] >= '0' && row[0] <= '9') end = row.find(' ', row.find(' ', end + 1) + 1);
    return row.substr(0, end);
}

const std::string wholeText =
    "Twentyonecoachkit needs a terminal of at least 80 x 25; this one is 80 x 24. Make it larger to go on; "
    "keys typed meanwhile wait until then. Press Ctrl-C to leave. The window (twentyone --window) needs no "
    "terminal.";

TEST(TooSmallMessage, OneParagraphARowWhereEachFits) {
    const std::vector<std::string> expected = {
        "Twentyonecoachkit needs a terminal of at least 80 x 25; this one is 80 x 24.",
        "Make it larger to go on; keys typed meanwhile wait until then.",
        "Press Ctrl-C to leave. The window (twentyone --window) needs no terminal.",
    };
    EXPECT_EQ(tooSmallMessage(80, 24, 80), expected);
}

// At every width the rows hold whole words, as many as fit, and a size is
// never split across two rows.
TEST(TooSmallMessage, NarrowerRowsBreakBetweenWordsOnly) {
    for (int width = 17; width < 80; ++width) {
        SCOPED_TRACE(width);
        const std::vector<std::string> rows = tooSmallMessage(80, 24, width);
        EXPECT_EQ(joined(rows), wholeText);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_LE(rows[i].size(), static_cast<std::size_t>(width)) << rows[i];
            EXPECT_FALSE(rows[i].starts_with(' ') || rows[i].ends_with(' ')) << rows[i];
            EXPECT_FALSE(rows[i].ends_with(" x") || rows[i].ends_with("80")) << rows[i];
            // The next row's first word did not fit here, unless a paragraph
            // ended.
            if (i + 1 < rows.size() && !rows[i].ends_with("80 x 24.") && !rows[i].ends_with("then.")) {
                const std::string next = firstWordOf(rows[i + 1]);
                EXPECT_GT(rows[i].size() + 1 + next.size(), static_cast<std::size_t>(width))
                    << rows[i] << " / " << rows[i + 1];
            }
        }
    }
}

TEST(TooSmallMessage, AWordLongerThanTheRowIsCutAndTheSizesAreTheOnesGiven) {
    const std::vector<std::string> rows = tooSmallMessage(3, 1, 8);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Twentyon");
    EXPECT_EQ(rows[1], "ecoachki");
    EXPECT_NE(joined(rows).find("this one is 3 x 1."), std::string::npos) << joined(rows);
    EXPECT_FALSE(tooSmallMessage(1, 1, 0).empty());
}

}  // namespace
}  // namespace twentyone::platform
