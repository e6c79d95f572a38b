// The program's icon at 48, 64 and 128 pixels: the dealer's ace of spades
// before the hole card on the table's blue, as the table draws its cards,
// painted by the text mode's own renderer. The 64 pixels are the text mode's own;
// 128 doubles each of them and 48 averages them.
//
//   make_icons OUT_DIR   writes OUT_DIR/SIZExSIZE/apps/twentyone.png
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "console/text.h"
#include "platform/text_mode_picture.h"
#include "png_file.h"

namespace twentyone {
namespace {

using platform::RgbPicture;

constexpr int iconSizes[] = {48, 64, 128};
constexpr int drawnSize = 64;  // rows 1-4 and columns 1-7 of the text mode, and a pixel of blue

// A card face of 3 rows by 5 columns, its name at the top left and the
// bottom right, its suit in the middle.
void paintCard(Screen& screen, int row, int column, const Text& name, char suit, int suitColour) {
    screen.setColour(colour::lightGray, colour::lightGray);
    for (int r = row; r < row + 3; ++r) {
        screen.locate(r, column);
        screen.printText("█████"_cp);
    }
    screen.setColour(suitColour, colour::lightGray);
    screen.locate(row, column);
    screen.printText(name);
    screen.locate(row + 1, column + 2);
    screen.printText(Text(1, suit));
    screen.locate(row + 2, column + 5 - static_cast<int>(name.size()));
    screen.printText(name);
}

// A card back, the hole card's: brown shading on the table.
void paintBack(Screen& screen, int row, int column) {
    screen.setColour(colour::brown, colour::blue);
    for (int r = row; r < row + 3; ++r) {
        screen.locate(r, column);
        screen.printText("▓▓▓▓▓"_cp);
    }
}

RgbPicture drawnIcon() {
    Screen screen;
    screen.setColour(colour::lightGray, colour::blue);
    screen.clearScreen();
    paintBack(screen, 1, 1);
    paintCard(screen, 2, 3, "Ace", '\x06', colour::black);
    platform::TextModePixels pixels;
    platform::paintScreen(pixels, screen, false);
    RgbPicture icon{drawnSize, drawnSize, {}};
    for (int y = 0; y < drawnSize; ++y) {
        const auto row = pixels.pixels.begin() + static_cast<std::ptrdiff_t>(y) * platform::pictureWidth;
        icon.pixels.insert(icon.pixels.end(), row, row + drawnSize);
    }
    return icon;
}

// How much of the source span [from, to) lies in source pixel i.
double overlap(double from, double to, int i) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

// The average colour of the source square [left, left + side) x [top, top + side).
std::uint32_t averageOver(const RgbPicture& source, double left, double top, double side) {
    double sums[3] = {0, 0, 0};
    const int bottomRow = std::min(source.height - 1, static_cast<int>(top + side));
    const int rightColumn = std::min(source.width - 1, static_cast<int>(left + side));
    for (int y = static_cast<int>(top); y <= bottomRow; ++y) {
        for (int x = static_cast<int>(left); x <= rightColumn; ++x) {
            const double weight = overlap(top, top + side, y) * overlap(left, left + side, x);
            const std::uint32_t rgb = source.pixels[static_cast<std::size_t>(y * source.width + x)];
            for (int c = 0; c < 3; ++c) sums[c] += weight * ((rgb >> (16 - 8 * c)) & 0xFF);
        }
    }
    std::uint32_t rgb = 0;
    for (const double sum : sums) rgb = (rgb << 8) | static_cast<std::uint32_t>(sum / (side * side) + 0.5);
    return rgb;
}

// Each pixel of the result the average of the source it covers: a whole
// multiple repeats pixels, a fraction blends their edges.
RgbPicture scaled(const RgbPicture& source, int size) {
    const double step = static_cast<double>(source.width) / size;
    RgbPicture result{size, size, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) result.pixels.push_back(averageOver(source, x * step, y * step, step));
    }
    return result;
}

}  // namespace
}  // namespace twentyone

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_icons OUT_DIR\n", stderr);
        return 2;
    }
    const twentyone::platform::RgbPicture drawn = twentyone::drawnIcon();
    for (const int size : twentyone::iconSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        std::string error;
        if (made || !twentyone::platform::writePngFile(folder / "twentyone.png",
                                                       twentyone::scaled(drawn, size), error)) {
            std::fprintf(stderr, "make_icons: %s\n", made ? made.message().c_str() : error.c_str());
            return 1;
        }
    }
    return 0;
}
