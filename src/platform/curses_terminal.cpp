#include "platform/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "platform/ascii_glyphs.h"
#include "platform/key_decoder.h"
#include "platform/key_table.h"
#include "platform/palette.h"

namespace twentyone::platform {

namespace {

constexpr double blinkPhaseSeconds = 0.5;  // about two changes a second
constexpr int escapeDelayMs = 25;

int exitCodeOf(int signal) { return 128 + signal; }

// The keys typed ahead are held as a PC keyboard buffer holds them: up to a
// bound that no typing person reaches; a longer paste is cut there.
constexpr std::size_t keyBufferKeys = 16384;
// What one look at the terminal reads at most, so that a flood of input
// leaves the program answering.
constexpr std::size_t inputPieceBytes = 4096;
constexpr int inputPiecesPerLook = 16;

std::string terminfoString(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    return value;
}

// The characters of the bytes 0x80-0xFF in the locale's single-byte
// character set (none in the C locale).
std::array<char32_t, 128> singleByteGlyphs() {
    std::array<char32_t, 128> glyphs{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const wint_t glyph = std::btowc(byte);
        if (glyph != WEOF) glyphs[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(glyph);
    }
    return glyphs;
}

bool rowIsBlank(const Screen& screen, int row) {
    for (int column = 1; column <= screenColumns; ++column) {
        if (screen.cell(row, column).code != ' ' && screen.cell(row, column).code != 0) return false;
    }
    return true;
}

}  // namespace

CursesTerminal::CursesTerminal(Clock& clock) : clock_(clock) {
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    curses_ = newterm(nullptr, stdout, stdin);
    if (curses_ == nullptr) {
        const char* type = std::getenv("TERM");
        if (type == nullptr || *type == '\0')
            throw TerminalError("TERM is not set; set it to the type of this terminal");
        throw TerminalError("the terminal type \"" + std::string(type) +
                            "\" is unknown; set TERM to the type of this terminal");
    }
    set_term(curses_);
    set_escdelay(escapeDelayMs);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        colours_ = COLORS;
    }
    keyDecoder_ = KeyDecoder(keySequences(terminfoString), utf8_ ? Encoding::utf8 : Encoding::singleByte,
                             singleByteGlyphs());
    layOut();
}

CursesTerminal::~CursesTerminal() {
    restore();
    if (curses_ != nullptr) delscreen(curses_);
}

void CursesTerminal::restore(const Screen* leaveText) {
    if (restored_) return;
    restored_ = true;
    curs_set(1);
    endwin();
    if (leaveText != nullptr) writeLeftText(*leaveText);
}

void CursesTerminal::writeLeftText(const Screen& screen) const {
    int lastRow = screenRows;
    while (lastRow > 0 && rowIsBlank(screen, lastRow)) --lastRow;
    std::string text;
    for (int row = 1; row <= lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= screenColumns; ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            if (utf8_) {
                appendUtf8Glyph(line, code);
            } else {
                line += asciiStandIn(code);
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void CursesTerminal::show(const Screen& screen) {
    model_ = screen;
    present();
}

Text CursesTerminal::readKey() {
    takeInput();
    takeSignals();
    if (keys_.empty()) return "";
    Text key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void CursesTerminal::waitForKey(double deadline) { wait(deadline, true); }

void CursesTerminal::sleepUntil(double deadline) { wait(deadline, false); }

void CursesTerminal::ringBell() { beep(); }

// The one place where the program waits. poll() sleeps until a key, a
// signal, the deadline or the next change of the blinking; while the
// terminal is too small the program holds still until it grows.
void CursesTerminal::wait(double deadline, bool untilKey) {
    for (;;) {
        takeInput();
        takeSignals();
        const double now = clock_.monotonicSeconds();
        if (!tooSmall_ && ((untilKey && !keys_.empty()) || now >= deadline)) return;
        present();
        double wakeAt = tooSmall_ ? forever : deadline;
        if (!tooSmall_ && anyBlinking()) wakeAt = std::min(wakeAt, nextBlinkChange_);
        wakeAt = std::min(wakeAt, keyDecoder_.deadline());
        int timeoutMs = -1;
        if (wakeAt < forever) timeoutMs = static_cast<int>(std::ceil(std::max(0.0, wakeAt - now) * 1000.0));
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}};
        poll(watched, 2, timeoutMs);
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramExit{exitCodeOf(SIGHUP)};
    }
}

// Beside the printer's device or connection, as wait() is beside the
// deadline; a key typed meanwhile does not end it.
bool CursesTerminal::waitForPrinter(int fd, short events, int timeoutMs) {
    const double deadline = clock_.monotonicSeconds() + timeoutMs / 1000.0;
    for (;;) {
        takeInput();
        takeSignals();
        present();
        // Polled at least once, so that even a wait of 0 ms sees a terminal
        // that has been closed.
        const double now = clock_.monotonicSeconds();
        double wakeAt = std::min(deadline, keyDecoder_.deadline());
        if (!tooSmall_ && anyBlinking()) wakeAt = std::min(wakeAt, nextBlinkChange_);
        const int sliceMs = static_cast<int>(std::ceil(std::max(0.0, wakeAt - now) * 1000.0));
        pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}, {fd, events, 0}};
        poll(watched, 3, sliceMs);
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramExit{exitCodeOf(SIGHUP)};
        if (watched[2].revents != 0) return true;  // ready, or a fault the next write reports
        if (clock_.monotonicSeconds() >= deadline) return false;
    }
}

// Reads what the terminal has sent, without waiting, and decodes it. The
// bytes are read here, not through curses, so that the decoder sees every
// escape sequence whole; curses' keypad mode stays on, so the terminal sends
// the sequences its description names.
void CursesTerminal::takeInput() {
    queueKeys(keyDecoder_.expire(clock_.monotonicSeconds()));
    std::array<char, inputPieceBytes> bytes{};
    for (int piece = 0; piece < inputPiecesPerLook; ++piece) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) return;
        const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
        if (count <= 0) return;  // a closed terminal shows in the wait's poll
        queueKeys(
            keyDecoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, clock_.monotonicSeconds()));
    }
}

void CursesTerminal::queueKeys(std::vector<Text> keys) {
    for (Text& key : keys) {
        if (keys_.size() < keyBufferKeys) keys_.push_back(std::move(key));
    }
}

void CursesTerminal::takeSignals() {
    for (int signal = signals_.take(); signal != 0; signal = signals_.take()) {
        switch (signal) {
            case SIGWINCH:
            case SIGCONT:
                layOut();
                break;
            case SIGTSTP:
                suspend();
                break;
            default:
                throw ProgramExit{exitCodeOf(signal)};
        }
    }
}

void CursesTerminal::suspend() {
    curs_set(1);
    endwin();
    SignalPipe::suspendProcess();
    curs_set(0);
    keypad(stdscr, TRUE);  // endwin() took the terminal out of the keypad mode
    layOut();
}

// Takes the terminal's size and centres the picture in it; everything is
// drawn afresh.
void CursesTerminal::layOut() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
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

void CursesTerminal::drawTooSmallMessage() {
    werase(stdscr);
    const std::string message = "Twentyonecoachkit needs a terminal of at least 80 x 25; this one is " +
                                std::to_string(COLS) + " x " + std::to_string(LINES) +
                                ". Please make it larger.";
    mvaddnstr(0, 0, message.c_str(), static_cast<int>(message.size()));
}

void CursesTerminal::present() {
    if (tooSmall_) {
        drawTooSmallMessage();
        refresh();
        return;
    }
    if (model_.borderColour() != shownBorder_) {
        layOut();
        return;
    }
    const double now = clock_.monotonicSeconds();
    const double phase = std::floor(now / blinkPhaseSeconds);
    blinkHidden_ = std::fmod(phase, 2.0) != 0;
    nextBlinkChange_ = (phase + 1) * blinkPhaseSeconds;
    changedCells(model_, blinkHidden_, shown_, changed_);
    for (const CellPlace place : changed_) {
        const Cell cell = model_.cell(place.row, place.column);
        drawCell(place.row, place.column, cell, cell.attribute.blinks() && blinkHidden_);
    }
    refresh();
}

void CursesTerminal::drawCell(int row, int column, Cell cell, bool blinkHidden) {
    const std::uint8_t code = blinkHidden ? std::uint8_t{' '} : cell.code;
    const TerminalColour foreground = terminalColour(cell.attribute.foreground(), colours_);
    const attr_t attributes = foreground.bold ? A_BOLD : A_NORMAL;
    const short pair = pairFor(cell.attribute.foreground(), cell.attribute.background());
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
short CursesTerminal::pairFor(int foreground, int background) {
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

bool CursesTerminal::anyBlinking() const {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (model_.cell(row, column).attribute.blinks()) return true;
        }
    }
    return false;
}

}  // namespace twentyone::platform
