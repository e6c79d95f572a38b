#include "platform/terminal/palette.h"

#include <gtest/gtest.h>

namespace twentyone::platform {
namespace {

TEST(Palette, PcColoursOnTerminalsOf256And16And8Colours) {
    struct Case {
        int pc;
        int colours;
        short index;
        bool bold;
    };
    const Case cases[] = {
        {1, 256, 19, false},   {6, 256, 130, false},  {7, 256, 248, false}, {8, 256, 240, false},
        {14, 256, 227, false}, {15, 256, 231, false}, {1, 16, 4, false},    {4, 16, 1, false},
        {6, 16, 3, false},     {9, 16, 12, false},    {14, 16, 11, false},  {1, 8, 4, false},
        {9, 8, 4, true},       {14, 8, 3, true},      {0, 8, 0, false},     {30, 256, 227, false},
    };
    for (const auto& c : cases) {
        const TerminalColour colour = terminalColour(c.pc, c.colours);
        EXPECT_EQ(colour.index, c.index) << c.pc << " on " << c.colours;
        EXPECT_EQ(colour.bold, c.bold) << c.pc << " on " << c.colours;
    }
}

// Without bold a bright colour is its own dark half, unless the glyph would
// vanish into its background.
TEST(Palette, ABrightColourWithoutBoldKeepsItsHueOrShowsAgainstItsBackground) {
    struct Case {
        int foreground;
        int background;
        int withoutBold;
    };
    const Case cases[] = {
        {12, 0, 4},  // light red on black: red, the title's panel
        {14, 4, 6},  // yellow on red: brown
        {14, 6, 7},  // yellow on brown: light grey, not brown on brown
        {12, 4, 7},  // light red on red
        {8, 0, 7},   // dark grey on black
        {15, 7, 0},  // bright white on light grey: black
        {9, 15, 1},  // a bright background counts as its dark half
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourWithoutBold(c.foreground, c.background), c.withoutBold)
            << c.foreground << " on " << c.background;
    }
}

}  // namespace
}  // namespace twentyone::platform
