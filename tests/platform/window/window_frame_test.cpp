#include "platform/window/window_frame.h"

#include <gtest/gtest.h>

#include "platform/window/window_layout.h"

namespace twentyone::platform {
namespace {

// Whole multiples of 720 x 400 that fit, centred; never below 1, where a
// smaller area shows the middle of the picture.
TEST(WindowLayout, TheLargestWholeScaleThatFitsCentredInTheBorder) {
    const struct {
        int width, height;
        PictureLayout expected;
    } cases[] = {
        {720, 400, {1, {0, 0, 720, 400}}},
        {1280, 1024, {1, {280, 312, 720, 400}}},
        {1440, 800, {2, {0, 0, 1440, 800}}},
        {1920, 1080, {2, {240, 140, 1440, 800}}},
        {1920, 1200, {2, {240, 200, 1440, 800}}},
        {2160, 1199, {2, {360, 199, 1440, 800}}},  // one row short of 3
        {2160, 1200, {3, {0, 0, 2160, 1200}}},
        {3840, 2160, {5, {120, 80, 3600, 2000}}},
        {640, 480, {1, {-40, 40, 720, 400}}},
        {0, 0, {1, {-360, -200, 720, 400}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureLayout(c.width, c.height), c.expected) << c.width << " x " << c.height;
    }
}

// A display larger than SDL's largest window (16384 a side) opens the
// window at the largest scale within it, not at one that SDL refuses.
TEST(WindowLayout, TheOpeningScaleFitsTheDisplayAndTheLargestWindow) {
    const struct {
        int width, height, scale;
    } cases[] = {
        {1280, 1024, 1},   {3840, 2160, 5},    {16384, 16384, 22}, {16560, 9200, 22},
        {30720, 8640, 21}, {65536, 65536, 22}, {7680, 65536, 10},  {0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openingScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

TEST(WindowBlink, PhasesOfHalfASecondAsTheTerminalBlinks) {
    EXPECT_FALSE(blinkHiddenAt(0.0));
    EXPECT_FALSE(blinkHiddenAt(0.49));
    EXPECT_TRUE(blinkHiddenAt(0.5));
    EXPECT_TRUE(blinkHiddenAt(0.99));
    EXPECT_FALSE(blinkHiddenAt(1000.0));
    EXPECT_DOUBLE_EQ(nextBlinkChangeAfter(0.2), 0.5);
    EXPECT_DOUBLE_EQ(nextBlinkChangeAfter(0.5), 1.0);
}

// The cells a list of the frame's rectangles covers.
int cellsIn(const std::vector<PixelRect>& rectangles) {
    int cells = 0;
    for (const PixelRect& rectangle : rectangles)
        cells += rectangle.width / glyphWidth * (rectangle.height / glyphHeight);
    return cells;
}

struct WindowFrameTest : ::testing::Test {
    Screen model;
    WindowFrame frame;

    std::uint32_t pixel(int x, int y) const {
        return frame.picture().pixels[static_cast<std::size_t>(y * pictureWidth + x)];
    }
};

TEST_F(WindowFrameTest, TheFirstFrameIsPaintedWholeThenAnUnchangedModelNotAtAll) {
    model.setColour(7, 1);
    model.clearScreen();
    const auto& first = frame.update(model, 0.0);
    EXPECT_EQ(cellsIn(first), screenRows * screenColumns);
    ASSERT_EQ(first.size(), std::size_t{screenRows});  // one rectangle a row
    EXPECT_EQ(first[0], (PixelRect{0, 0, pictureWidth, glyphHeight}));
    EXPECT_EQ(first[24], (PixelRect{0, 384, pictureWidth, glyphHeight}));
    EXPECT_EQ(pixel(719, 399), pcColourRgb(1));
    EXPECT_TRUE(frame.update(model, 0.1).empty());
}

// A key that changes two cells apart, or a run of them, uploads those alone.
TEST_F(WindowFrameTest, AChangeUploadsOnlyTheRectanglesOfTheChangedCells) {
    frame.update(model, 0.0);
    model.locate(3, 5);
    model.setColour(7, 4);
    model.writeCharacters("   ");
    model.locate(25, 80);
    model.writeCharacters(" ");
    const auto& changed = frame.update(model, 0.1);
    EXPECT_EQ(cellsIn(changed), 4);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], (PixelRect{4 * glyphWidth, 2 * glyphHeight, 3 * glyphWidth, glyphHeight}));
    EXPECT_EQ(changed[1], (PixelRect{79 * glyphWidth, 24 * glyphHeight, glyphWidth, glyphHeight}));
    EXPECT_EQ(pixel(4 * glyphWidth, 2 * glyphHeight), pcColourRgb(4));
    EXPECT_EQ(pixel(3 * glyphWidth + 8, 2 * glyphHeight), pcColourRgb(0));
}

// A run that ends a row's changes is never widened by the next row's first
// changed cell, even where that cell starts at the column the run ends at:
// it is a rectangle of its own, so that it is sent.
TEST_F(WindowFrameTest, TheNextRowsChangedCellIsARectangleOfItsOwn) {
    frame.update(model, 0.0);
    model.setColour(7, 4);
    model.locate(3, 1);
    model.writeCharacters("  ");
    model.locate(4, 3);
    model.writeCharacters(" ");
    const auto& changed = frame.update(model, 0.1);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], (PixelRect{0, 2 * glyphHeight, 2 * glyphWidth, glyphHeight}));
    EXPECT_EQ(changed[1], (PixelRect{2 * glyphWidth, 3 * glyphHeight, glyphWidth, glyphHeight}));
}

// The blinking menu: each phase change repaints the blinking cells only.
TEST_F(WindowFrameTest, ABlinkChangeRepaintsOnlyTheBlinkingCells) {
    model.locate(12, 30);
    model.setColour(16 + 14, 1);
    model.writeCharacters("Play");
    model.locate(13, 30);
    model.setColour(16 + 14, 1);
    model.writeCharacters("X");
    EXPECT_TRUE(anyBlinking(model));
    frame.update(model, 0.0);
    const auto& hidden = frame.update(model, 0.5);
    EXPECT_EQ(cellsIn(hidden), 5);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0], (PixelRect{29 * glyphWidth, 11 * glyphHeight, 4 * glyphWidth, glyphHeight}));
    // Hidden, a cell is its background alone.
    for (int y = 11 * glyphHeight; y < 12 * glyphHeight; ++y) {
        for (int x = 29 * glyphWidth; x < 33 * glyphWidth; ++x) ASSERT_EQ(pixel(x, y), pcColourRgb(1));
    }
    EXPECT_TRUE(frame.update(model, 0.9).empty());
    EXPECT_EQ(cellsIn(frame.update(model, 1.0)), 5);
}

}  // namespace
}  // namespace twentyone::platform
