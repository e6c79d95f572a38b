// The window's picture of the screen model, kept up to date cell by cell:
// only the cells that differ from what was last painted (frame_diff.h) are
// painted again, and each run of them in a row is one rectangle for the
// window to upload. Blinking cells show and hide in the terminal's phases
// of half a second, so both presenters blink together.
#pragma once

#include <vector>

#include "console/screen.h"
#include "platform/frame_diff.h"
#include "platform/text_mode_picture.h"
#include "platform/window/window_layout.h"

namespace twentyone::platform {

class WindowFrame {
public:
    // Paints what changed since the last update, as the blink phase of
    // nowSeconds shows it, and returns the changed rectangles of the
    // picture (720 x 400 pixels), left to right and top to bottom.
    const std::vector<PixelRect>& update(const Screen& model, double nowSeconds);

    const TextModePixels& picture() const { return picture_; }

private:
    ShownFrame shown_{};
    TextModePixels picture_;
    std::vector<CellPlace> changed_;
    std::vector<PixelRect> rectangles_;
};

}  // namespace twentyone::platform
