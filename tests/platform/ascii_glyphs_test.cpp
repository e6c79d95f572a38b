#include "platform/ascii_glyphs.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace twentyone::platform {
namespace {

TEST(AsciiGlyphs, EveryCodeHasAPrintableStandIn) {
    for (int code = 0; code < 256; ++code) {
        const char ascii = asciiStandIn(static_cast<unsigned char>(code));
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << code;
    }
}

TEST(AsciiGlyphs, FramesSuitsAndShadesKeepTheirShape) {
    const auto glyphs = "A ╔═║╚┼─│♥♦♣♠▓█é"_cp;
    const std::string_view expected = "A +-|++-|HDCS##e";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(asciiStandIn(static_cast<unsigned char>(glyphs[i])), expected[i]) << i;
    }
}

TEST(AsciiGlyphs, TheShadesTheBlockAndItsHalvesFillTheirCell) {
    const auto fills = "░▒▓█▄▌▐▀"_cp;
    for (const char code : std::string_view(fills))
        EXPECT_TRUE(isShadeOrBlock(static_cast<unsigned char>(code)));
    const auto others = "A ╔═│♥■◘"_cp;
    for (const char code : std::string_view(others)) {
        EXPECT_FALSE(isShadeOrBlock(static_cast<unsigned char>(code)))
            << int{static_cast<unsigned char>(code)};
    }
}

}  // namespace
}  // namespace twentyone::platform
