// Where the window puts the text mode's picture: scaled by the largest
// whole number that fits the area (at least 1: a smaller window shows the
// middle of the picture at its own size), centred, the border colour
// around it.
#pragma once

namespace twentyone::platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PictureLayout {
    int scale = 1;
    PixelRect picture;  // in the area's pixels
    bool operator==(const PictureLayout&) const = default;
};

// The picture's place in an area of that many pixels (a display's usable
// bounds, or the window's drawable size).
PictureLayout pictureLayout(int areaWidth, int areaHeight);

// SDL makes no window wider or taller than this.
constexpr int largestWindowSide = 16384;

// The scale the window opens at on a display of that usable area: the
// largest whole number whose picture fits both the area and the largest
// window, at least 1.
int openingScale(int usableWidth, int usableHeight);

}  // namespace twentyone::platform
