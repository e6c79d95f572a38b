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

}  // namespace
}  // namespace twentyone::platform
