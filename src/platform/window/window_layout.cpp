#include "platform/window/window_layout.h"

#include <algorithm>

#include "platform/text_mode_picture.h"

namespace twentyone::platform {

PictureLayout pictureLayout(int areaWidth, int areaHeight) {
    const int scale = std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
    const int width = pictureWidth * scale;
    const int height = pictureHeight * scale;
    return {scale, {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height}};
}

int openingScale(int usableWidth, int usableHeight) {
    return pictureLayout(std::min(usableWidth, largestWindowSide), std::min(usableHeight, largestWindowSide))
        .scale;
}

}  // namespace twentyone::platform
