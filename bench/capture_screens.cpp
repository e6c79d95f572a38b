// Writes bench/peer_screens.h: the title's first frame and the main menu as
// the program itself shows them on an 80 x 25 pty (every cell's character,
// colours and boldness), the cells that the menu's W and H toggle and the
// cell that blinks. The peer (bench/peer.c) paints these, so it shows the
// same pictures without sharing any of the program's code.
//
// Run it again only if the program's pictures change (they must not):
//   cmake --build build/release --target capture_screens &&
//   build/release/bench/capture_screens > bench/peer_screens.h
// Given a binary, it captures that one instead: the peer's capture is the
// same header (the test BenchPeer.ShowsTheProgramsPictures).
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pty_terminal.h"

namespace {

using std::chrono::milliseconds;
using twentyone::e2e::CellView;
using twentyone::e2e::Colour;
using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;

constexpr int rows = 25;
constexpr int columns = 80;

using Frame = std::vector<std::vector<CellView>>;

Frame frameOf(const PtyTerminal& terminal) {
    Frame frame(rows, std::vector<CellView>(columns));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column)
            frame[row - 1][column - 1] = terminal.cell(row, column);
    }
    return frame;
}

// Quiet for `quiet` after the last byte: the frame is complete.
void waitForQuiet(PtyTerminal& terminal, milliseconds quiet) {
    terminal.waitUntil([&] { return terminal.bytesRead() > 0; });
    for (std::size_t bytes = 0; bytes != terminal.bytesRead();) {
        bytes = terminal.bytesRead();
        terminal.waitUntil([&] { return terminal.bytesRead() != bytes; }, quiet);
    }
}

int colourIndex(const Colour& colour) {
    if (colour.kind == Colour::Kind::indexed) return colour.index;
    if (colour.kind == Colour::Kind::terminalDefault) return -1;
    std::fprintf(stderr, "capture_screens: an RGB colour, which the peer does not draw\n");
    std::exit(2);
}

char32_t codeOf(const std::string& text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    };
    if (text.empty()) return U' ';
    if (byte(0) < 0x80) return byte(0);
    if (byte(0) < 0xE0) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

using Style = std::tuple<int, int, bool>;

class Styles {
public:
    char letterOf(const CellView& cell) {
        const Style style{colourIndex(cell.foreground), colourIndex(cell.background), cell.bold};
        const auto found = letters_.find(style);
        if (found != letters_.end()) return found->second;
        const char letter = static_cast<char>('a' + order_.size());
        letters_[style] = letter;
        order_.push_back(style);
        return letter;
    }
    const std::vector<Style>& order() const { return order_; }

private:
    std::map<Style, char> letters_;
    std::vector<Style> order_;
};

void printFrame(const char* name, const Frame& frame, Styles& styles) {
    std::printf("static const wchar_t* const %s_text[25] = {\n", name);
    for (const auto& cells : frame) {
        std::printf("    L\"");
        for (const CellView& cell : cells) {
            const char32_t code = codeOf(cell.text);
            if (code == U'"' || code == U'\\') {
                std::printf("\\%c", static_cast<char>(code));
            } else if (code < 0x80) {
                std::printf("%c", static_cast<char>(code));
            } else {
                std::printf("\\u%04X", static_cast<unsigned>(code));
            }
        }
        std::printf("\",\n");
    }
    std::printf("};\nstatic const char* const %s_style[25] = {\n", name);
    for (const auto& cells : frame) {
        std::printf("    \"");
        for (const CellView& cell : cells) std::printf("%c", styles.letterOf(cell));
        std::printf("\",\n");
    }
    std::printf("};\n");
}

struct Place {
    int row = 0;     // from 0
    int column = 0;  // from 0
};

Place placeAfter(const Frame& frame, const std::string& label) {
    for (int row = 0; row < rows; ++row) {
        std::string text;
        std::vector<int> columnOfByte;
        for (int column = 0; column < columns; ++column) {
            for (std::size_t i = 0; i < frame[row][column].text.size(); ++i) columnOfByte.push_back(column);
            text += frame[row][column].text;
        }
        const auto at = text.find(label);
        if (at != std::string::npos) return {row, columnOfByte[at] + static_cast<int>(label.size())};
    }
    std::fprintf(stderr, "capture_screens: \"%s\" is not on the menu\n", label.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    Launch launch;
    launch.arguments = {"--mute"};
    // Another binary (the peer) waits for its key as soon as its title shows.
    const bool program = argc < 2;
    if (!program) launch.program = argv[1];
    PtyTerminal terminal(launch);
    waitForQuiet(terminal, milliseconds(100));
    const Frame title = frameOf(terminal);
    if (program && !terminal.waitForText("Press Any Key to Continue")) return 2;
    terminal.send("x");
    if (!terminal.waitForText("Rules of Play") || !terminal.waitForText("Warning is ON")) return 2;
    waitForQuiet(terminal, milliseconds(50));

    // A second of the menu: the one cell that changes is the blinking one;
    // the frame kept is one where it shows.
    std::vector<Frame> frames;
    for (int i = 0; i < 12; ++i) {
        terminal.waitUntil([] { return false; }, milliseconds(100));
        frames.push_back(frameOf(terminal));
    }
    Place blink{-1, -1};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            for (const Frame& frame : frames) {
                if (frame[row][column].text != frames[0][row][column].text) blink = {row, column};
            }
        }
    }
    if (blink.row < 0) return 2;
    Frame menu = frames[0];
    for (const Frame& frame : frames) {
        if (frame[blink.row][blink.column].text != " ") menu = frame;
    }

    Styles styles;
    std::printf("/* clang-format off */\n");
    std::printf(
        "/* The program's own pictures, captured by bench/capture_screens.cpp from its\n"
        "   output on an 80 x 25 pty; do not edit. Rows and columns count from 0;\n"
        "   each style letter names a peer_styles entry. */\n");
    printFrame("peer_title", title, styles);
    printFrame("peer_menu", menu, styles);
    const Place warning = placeAfter(menu, "Warning is ");
    const Place help = placeAfter(menu, "Help is ");
    std::printf(
        "enum { peer_warning_row = %d, peer_warning_column = %d, peer_help_row = %d, peer_help_column = "
        "%d,\n",
        warning.row, warning.column, help.row, help.column);
    std::printf("       peer_blink_row = %d, peer_blink_column = %d };\n", blink.row, blink.column);
    std::printf("static const int peer_warning_on = %d, peer_help_on = %d;\n",
                codeOf(menu[warning.row][warning.column + 1].text) == U'N',
                codeOf(menu[help.row][help.column + 1].text) == U'N');
    std::printf(
        "static const struct peer_style { short foreground, background; int bold; } peer_styles[] = {\n");
    for (const auto& [foreground, background, bold] : styles.order())
        std::printf("    {%d, %d, %d},\n", foreground, background, bold ? 1 : 0);
    std::printf("};\n");
    return 0;
}
