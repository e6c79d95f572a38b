#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "platform/ascii_glyphs.h"
#include "platform/screen_text.h"
#include "platform/terminal/palette.h"
#include "platform/terminal/terminal_type.h"
#include "platform/terminal/too_small_message.h"
#include "platform/terminal_error.h"
#include "platform/utf8_locale.h"

namespace twentyone::platform {
namespace {

// Above this the picture sits centred in an area of this size at the top
// left of the window: curses keeps a few copies of every cell, and the
// kernel reports sizes up to 65535 each way.
constexpr int largestRows = 200;
constexpr int largestColumns = 500;

int clampedRows(int rows) { return std::clamp(rows, 1, largestRows); }
int clampedColumns(int columns) { return std::clamp(columns, 1, largestColumns); }

// How long the end waits for a terminal that takes none of its last output.
constexpr int lastOutputIdleMs = 500;

// The window's size as the kernel reports it, 0 to 65535 each way.
std::optional<winsize> windowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return std::nullopt;
    return size;
}

// A terminfo string as the terminal takes it: padding ("$<5>") is for
// terminals that need time, which curses gives by sending nothing.
std::string withoutPadding(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text.find('>', at);
        if (text.substr(at, 2) == "$<" && end != std::string_view::npos) {
            at = end;
        } else {
            plain += text[at];
        }
    }
    return plain;
}

// A stream on a descriptor of its own for curses to write to.
std::FILE* cursesOutputStream() {
    const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    std::FILE* stream = fd < 0 ? nullptr : fdopen(fd, "w");
    if (stream != nullptr) return stream;
    const int error = errno;
    if (fd >= 0) close(fd);
    throw TerminalError(startUpFailure(error));
}

}  // namespace

TerminalScreen::TerminalScreen(Clock& clock, int signalFd)
    : clock_(clock), signalFd_(signalFd), utf8_(localeIsUtf8()) {
    // curses takes the kernel's size, clamped, from the start
    // (curses_size.h); 80 x 25 where the kernel has none.
    if (!setCursesSize()) sizeForCurses_.set(cursesSize_.rows, cursesSize_.columns);
}

TerminalScreen::~TerminalScreen() {
    if (curses_ != nullptr) delscreen(curses_);
    if (cursesOutput_ != nullptr) std::fclose(cursesOutput_);
}

// curses writes through a descriptor of its own, which becomes the
// captured output once the modes are set.
void TerminalScreen::startCurses() {
    output_.emplace(STDOUT_FILENO);
    cursesOutput_ = cursesOutputStream();
    errno = 0;
    curses_ = newterm(nullptr, cursesOutput_, stdin);
    if (curses_ == nullptr) throw TerminalError(startUpFailure(errno));
    set_term(curses_);
}

void TerminalScreen::startColours() {
    if (has_colors() == FALSE) return;
    start_color();
    colours_ = COLORS;
}

void TerminalScreen::captureOutput() { output_->capture(fileno(cursesOutput_)); }

// The scroll area over the whole terminal: the one curses set at its start
// was as tall as the terminal was then. It goes before endwin()'s output,
// whose last move to the bottom row is absolute (setting the area moves the
// cursor).
void TerminalScreen::resetScrollArea() {
    const std::string area = terminfoString("csr");
    if (area.empty()) return;
    const auto size = windowSize();
    const int rows = size && size->ws_row > 0 ? size->ws_row : LINES;
    output_->append(withoutPadding(tiparm(area.c_str(), 0, rows - 1)));
}

// A signal that comes while the terminal takes nothing is taken by the wait
// that follows, and the rest of the output goes before the next. A terminal
// that is gone shows in that wait's poll too.
void TerminalScreen::sendOutput() { output_->send(signalFd_); }

// A terminal that has taken nothing for a while is not waited for any longer.
void TerminalScreen::sendLastOutput() { output_->send(-1, lastOutputIdleMs); }

void TerminalScreen::leaveText(const Screen& screen) {
    // After whatever stdout holds, in one write, as a frame goes: stdout's
    // line buffering would give every line a write of its own.
    std::fflush(stdout);
    output_->append(screenText(screen, utf8_));
    sendLastOutput();
}

void TerminalScreen::show(const Screen& screen) {
    model_ = screen;
    present();
}

void TerminalScreen::ringBell() {
    beep();
    sendOutput();
}

double TerminalScreen::nextBlinkChange() const {
    return !tooSmall_ && anyBlinking(model_) ? nextBlinkChange_ : forever;
}

// The kernel's size, clamped, as curses is to take it; false when the
// kernel has none (the last one stays). A size 0 is taken as 1, which shows
// the too-small message.
bool TerminalScreen::setCursesSize() {
    const auto size = windowSize();
    if (!size) return false;
    cursesSize_.rows = clampedRows(size->ws_row);
    cursesSize_.columns = clampedColumns(size->ws_col);
    sizeForCurses_.set(cursesSize_.rows, cursesSize_.columns);
    return true;
}

// Centres the picture in the terminal (in the largest area curses is
// given, at the top left of a window larger still).
void TerminalScreen::layOut() {
    if (setCursesSize()) resize_term(cursesSize_.rows, cursesSize_.columns);
    tooSmall_ = LINES < screenRows || COLS < screenColumns;
    top_ = std::max(0, (LINES - screenRows) / 2);
    left_ = std::max(0, (COLS - screenColumns) / 2);
    shownBorder_ = model_.borderColour();
    wbkgdset(stdscr, ' ' | COLOR_PAIR(pairFor(0, shownBorder_)));
    werase(stdscr);
    wbkgdset(stdscr, ' ');
    clearok(curscr, TRUE);
    for (auto& row : shown_) row.fill(ShownCell{});
    present();
}

void TerminalScreen::drawTooSmallMessage() {
    werase(stdscr);
    // The size the kernel reports, not the one curses was given.
    const auto size = windowSize();
    const int columns = size ? size->ws_col : COLS;
    const int rows = size ? size->ws_row : LINES;
    const std::vector<std::string> message = tooSmallMessage(columns, rows, std::min(columns, COLS));
    for (int row = 0; row < LINES && row < static_cast<int>(message.size()); ++row) {
        const std::string& text = message[static_cast<std::size_t>(row)];
        mvaddnstr(row, 0, text.c_str(), static_cast<int>(text.size()));
    }
}

void TerminalScreen::present() {
    if (tooSmall_) {
        drawTooSmallMessage();
        refresh();
        sendOutput();
        return;
    }
    if (model_.borderColour() != shownBorder_) {
        layOut();
        return;
    }
    const double now = clock_.monotonicSeconds();
    const bool blinkHidden = blinkHiddenAt(now);
    nextBlinkChange_ = nextBlinkChangeAfter(now);
    changedCells(model_, blinkHidden, shown_, changed_);
    for (const CellPlace place : changed_) {
        const Cell cell = model_.cell(place.row, place.column);
        drawCell(place.row, place.column, cell, cell.attribute.blinks() && blinkHidden);
    }
    refresh();
    sendOutput();
}

void TerminalScreen::drawCell(int row, int column, Cell cell, bool blinkHidden) {
    const std::uint8_t code = blinkHidden ? std::uint8_t{' '} : cell.code;
    int foreground = cell.attribute.foreground();
    // A terminal that shows bright colours in bold may overstrike a bold
    // glyph, which fills in the hatching of the shades: those are drawn
    // without bold. The ASCII stand-ins stay bold.
    if (utf8_ && terminalColour(foreground, colours_).bold && isShadeOrBlock(code))
        foreground = colourWithoutBold(foreground, cell.attribute.background());
    const attr_t attributes = terminalColour(foreground, colours_).bold ? A_BOLD : A_NORMAL;
    const short pair = pairFor(foreground, cell.attribute.background());
    const int y = top_ + row - 1;
    const int x = left_ + column - 1;
    if (utf8_) {
        const wchar_t glyph[2] = {static_cast<wchar_t>(cp437Unicode[code]), L'\0'};
        cchar_t styled{};
        setcchar(&styled, glyph, attributes, pair, nullptr);
        mvadd_wch(y, x, &styled);
    } else {
        mvaddch(y, x,
                static_cast<chtype>(static_cast<unsigned char>(asciiStandIn(code))) | attributes |
                    COLOR_PAIR(pair));
    }
}

// Colour pairs are made as the screen first needs them, so a terminal with
// few pairs still gets the ones in use.
short TerminalScreen::pairFor(int foreground, int background) {
    if (colours_ == 0) return 0;
    const int fore = colours_ < 16 ? foreground % 8 : foreground % 16;
    const int back = background % 8;
    short& pair = pairs_[fore][back];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        pair = nextPair_++;
        init_pair(pair, terminalColour(fore, colours_).index, terminalColour(back, colours_).index);
    }
    return pair;
}

}  // namespace twentyone::platform
