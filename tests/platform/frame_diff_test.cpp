#include "platform/frame_diff.h"

#include <gtest/gtest.h>

namespace twentyone::platform {
namespace {

struct FrameDiff : ::testing::Test {
    Screen model;
    ShownFrame shown{};
    std::vector<CellPlace> changed;

    std::size_t diff(bool blinkHidden = false) {
        changedCells(model, blinkHidden, shown, changed);
        return changed.size();
    }
};

TEST_F(FrameDiff, FirstFrameDrawsEveryCellThenAnUnchangedModelNothing) {
    EXPECT_EQ(diff(), std::size_t{screenRows * screenColumns});
    EXPECT_EQ(diff(), 0u);
}

TEST_F(FrameDiff, OnlyTheCellsWhoseCodeOrColourChangedAreDrawn) {
    diff();
    model.locate(25, 80);
    model.writeCharacters("X");
    model.locate(3, 5);
    model.setColour(14, 1);
    model.writeCharacters(" ");  // same code, new colour
    ASSERT_EQ(diff(), 2u);
    EXPECT_EQ(changed[0].row, 3);
    EXPECT_EQ(changed[0].column, 5);
    EXPECT_EQ(changed[1].row, 25);
    EXPECT_EQ(changed[1].column, 80);
    EXPECT_EQ(shown[24][79].code, 'X');
}

TEST_F(FrameDiff, ABlinkPhaseChangeRedrawsOnlyTheBlinkingCells) {
    model.locate(10, 20);
    model.setColour(16 + 15, 0);  // bright white, blinking
    model.writeCharacters("Pl");
    diff();
    ASSERT_EQ(diff(true), 2u);
    EXPECT_EQ(shown[9][19].code, ' ');
    EXPECT_EQ(diff(true), 0u);
    EXPECT_EQ(diff(false), 2u);
    EXPECT_EQ(shown[9][19].code, 'P');
}

TEST_F(FrameDiff, AnInvalidatedFrameIsDrawnWhole) {
    diff();
    for (auto& row : shown) row.fill(ShownCell{});
    EXPECT_EQ(diff(), std::size_t{screenRows * screenColumns});
}

}  // namespace
}  // namespace twentyone::platform
