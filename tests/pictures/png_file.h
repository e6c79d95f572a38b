// The text mode's picture as a PNG file: 720 x 400 (or any size, for the
// program's icons), 8-bit RGB, one IDAT, filter 0 on every row, zlib at its
// best compression, no time or text chunks, so the same screen always gives
// the same bytes. Kept out of the program (its own library): only the
// pictures of the screens, the icons and the tests write or read these files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_mode_picture.h"

namespace twentyone::platform {

// A picture of any size: 0x00RRGGBB a pixel, rows from the top.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

std::string pngBytes(const TextModePixels& picture);
std::string pngBytes(const RgbPicture& picture);

// Writes the file whole or reports why not; nothing half-written stays.
bool writePngFile(const std::string& path, const TextModePixels& picture, std::string& error);
bool writePngFile(const std::string& path, const RgbPicture& picture, std::string& error);

// Reads back a PNG of this writer's form (720 x 400 RGB, one IDAT, filter 0):
// nothing for any other file, with the reason in `error`.
std::optional<TextModePixels> readPngFile(const std::string& path, std::string& error);
std::optional<TextModePixels> pngPixels(const std::string& bytes, std::string& error);

}  // namespace twentyone::platform
