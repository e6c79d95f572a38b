#include "platform/palette.h"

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

}  // namespace
}  // namespace twentyone::platform
