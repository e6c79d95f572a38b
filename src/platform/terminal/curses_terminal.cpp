#include "platform/terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "platform/ascii_glyphs.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/key_table.h"
#include "platform/screen_text.h"
#include "platform/utf8_locale.h"
#include "platform/terminal/curses_size.h"
#include "platform/terminal/palette.h"
#include "platform/terminal/terminal_type.h"
#include "platform/terminal/too_small_message.h"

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

CursesTerminal::CursesTerminal(Clock& clock) : clock_(clock) {
    utf8_ = localeIsUtf8();
    // curses takes the kernel's size, clamped, from the start
    // (platform/curses_size.h); 80 x 25 where the kernel has none.
    if (!setCursesSize()) sizeForCurses_.set(cursesSize_.rows, cursesSize_.columns);
    if (const std::string problem = terminalTypeProblem(); !problem.empty()) throw TerminalError(problem);
    if (termios modes{}; tcgetattr(STDOUT_FILENO, &modes) == 0) shellModes_ = modes;
    output_.emplace(STDOUT_FILENO);
    // curses writes through a descriptor of its own, which becomes the
    // captured output once the modes are set.
    cursesOutput_ = cursesOutputStream();
    errno = 0;
    curses_ = newterm(nullptr, cursesOutput_, stdin);
    if (curses_ == nullptr) {
        const int error = errno;
        std::fclose(cursesOutput_);
        throw TerminalError(startUpFailure(error));
    }
    set_term(curses_);
    leaveFlushEveryMove();
    // The keys are read in takeInput(), never by curses: an update does not
    // look at the keyboard (a poll() every few rows) to break off early.
    typeahead(-1);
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
    withoutFlowControl();
    output_->capture(fileno(cursesOutput_));
    layOut();
}

CursesTerminal::~CursesTerminal() {
    restore();
    if (curses_ != nullptr) delscreen(curses_);
    std::fclose(cursesOutput_);
}

void CursesTerminal::restore(const Screen* leaveText) {
    if (restored_) return;
    restored_ = true;
    leaveCurses();
    if (leaveText != nullptr) writeLeftText(*leaveText);
}

// endwin() for whoever holds the terminal now. A shell that has taken it
// back already (a parent in the program's job stopped first) has set its
// own modes: those stay, and SIGTTOU is held off so that giving the screen
// back cannot stop the program half way. A terminal that is no process's
// controlling terminal (a run under setsid or su -c) has no shell to take
// it: it gets the modes the program found.
void CursesTerminal::leaveCurses() {
    const TtouHeld held;
    const pid_t holder = tcgetpgrp(STDOUT_FILENO);
    const bool shellHasIt = holder >= 0 && holder != getpgrp();
    resetScrollArea();
    curs_set(1);
    endwin();
    sendLastOutput();
    if (!shellHasIt && shellModes_) tcsetattr(STDOUT_FILENO, TCSANOW, &*shellModes_);
}

// The scroll area over the whole terminal, as a shell expects it: the one
// curses set at its start was as tall as the terminal was then. It goes
// before endwin()'s output, whose last move to the bottom row is absolute
// (setting the area moves the cursor).
void CursesTerminal::resetScrollArea() {
    const std::string area = terminfoString("csr");
    if (area.empty()) return;
    const auto size = windowSize();
    const int rows = size && size->ws_row > 0 ? size->ws_row : LINES;
    output_->append(withoutPadding(tiparm(area.c_str(), 0, rows - 1)));
}

// What curses has written, out to the terminal in a wait beside the
// signals: a signal that comes while the terminal takes nothing is taken by
// the wait that follows, and the rest of the output goes before the next.
// A terminal that is gone shows in that wait's poll too.
void CursesTerminal::sendOutput() { output_->send(signals_.readFd()); }

// The last of the output, as much as the terminal takes: one that has taken
// nothing for a while is not waited for any longer.
void CursesTerminal::sendLastOutput() { output_->send(-1, lastOutputIdleMs); }

// Until curses has come back once from endwin(), it takes the screen to be
// still starting and writes its output after every cursor move: a frame of
// a few changed places went out in as many writes, which the terminal could
// show half drawn. Leaving and coming back at once, before the colours start
// (so that coming back resets none of the terminal's), puts it in its
// running state, in which a frame leaves in one write, or in pieces of its
// whole output buffer when it is larger. Its modes are the ones newterm()
// found; the program's own are set after this.
void CursesTerminal::leaveFlushEveryMove() {
    endwin();
    refresh();
}

// Ctrl-S would stop the output, and with it every write, the one at exit
// too, until Ctrl-Q: the program's modes have no flow control (Ctrl-C,
// Ctrl-Z and Ctrl-\ keep their signals). Saved as the program's modes, so a
// stop puts the shell's back and a continue these again.
void CursesTerminal::withoutFlowControl() {
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
    programModes_ = modes;
}

void CursesTerminal::writeLeftText(const Screen& screen) {
    // After whatever stdout holds, in one write, as a frame goes: stdout's
    // line buffering would give every line a write of its own.
    std::fflush(stdout);
    output_->append(screenText(screen, utf8_));
    sendLastOutput();
}

void CursesTerminal::show(const Screen& screen) {
    model_ = screen;
    present();
}

// Keys typed while the terminal is too small wait until the picture shows.
Text CursesTerminal::readKey() {
    take(look());
    if (tooSmall_) return "";
    return keys_.take();
}

void CursesTerminal::waitForKey(double deadline) { wait(deadline, true); }

void CursesTerminal::sleepUntil(double deadline) { wait(deadline, false); }

void CursesTerminal::ringBell() {
    beep();
    sendOutput();
}

// The one place where the program waits. poll() sleeps until a key, a
// signal, the deadline or the next change of the blinking; while the
// terminal is too small the program holds still until it grows. What has
// come is taken after the poll that saw it: keys that were waiting before
// the wait end that poll at once.
void CursesTerminal::wait(double deadline, bool untilKey) {
    Arrivals arrivals{false, false};
    for (;;) {
        take(arrivals);
        const double now = clock_.monotonicSeconds();
        if (!tooSmall_ && ((untilKey && !keys_.empty()) || now >= deadline)) return;
        present();
        arrivals = pollBeside(sleepMsUntil(tooSmall_ ? forever : deadline, now), -1, 0).arrivals;
    }
}

// Beside the printer's device or connection, as wait() is beside the
// deadline; a key typed meanwhile does not end it.
bool CursesTerminal::waitForPrinter(int fd, short events, int timeoutMs) {
    const double deadline = clock_.monotonicSeconds() + timeoutMs / 1000.0;
    Arrivals arrivals = look();
    for (;;) {
        take(arrivals);
        present();
        // Polled at least once, so that even a wait of 0 ms sees a terminal
        // that has been closed.
        const Polled polled = pollBeside(sleepMsUntil(deadline, clock_.monotonicSeconds()), fd, events);
        if (polled.events != 0) return true;  // ready, or a fault the next write reports
        if (clock_.monotonicSeconds() >= deadline) return false;
        arrivals = polled.arrivals;
    }
}

// How long a wait may sleep: until its deadline, the next change of the
// blinking or the end of a pending key sequence; -1 when nothing ends it.
int CursesTerminal::sleepMsUntil(double deadline, double now) const {
    double wakeAt = std::min(deadline, keyDecoder_.deadline());
    if (!tooSmall_ && anyBlinking(model_)) wakeAt = std::min(wakeAt, nextBlinkChange_);
    if (wakeAt >= forever) return -1;
    return static_cast<int>(std::ceil(std::max(0.0, wakeAt - now) * 1000.0));
}

// Sleeps in poll() beside the keys, the signals and fd (none when
// negative); a closed terminal ends the program as its hang-up does.
// Returns what poll() found: keys, signals and what it said of fd. A poll
// that a signal broke off has found nothing but that signal.
CursesTerminal::Polled CursesTerminal::pollBeside(int timeoutMs, int fd, short events) {
    pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}, {fd, events, 0}};
    if (poll(watched, 3, timeoutMs) < 0) return {{false, true}, 0};
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramExit{exitCodeOf(SIGHUP)};
    return {{(watched[0].revents & POLLIN) != 0, watched[1].revents != 0}, watched[2].revents};
}

// Whether keys or signals have come, without waiting: one poll() for both,
// so that a look that finds nothing costs one system call.
CursesTerminal::Arrivals CursesTerminal::look() const {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.readFd(), POLLIN, 0}};
    if (poll(watched, 2, 0) < 0) return {false, true};
    return {(watched[0].revents & POLLIN) != 0, watched[1].revents != 0};
}

void CursesTerminal::take(Arrivals arrivals) {
    takeInput(arrivals.input);
    if (arrivals.signals) takeSignals();
}

bool CursesTerminal::inputWaiting() const {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

// Reads what the terminal has sent, without waiting (only when a poll has
// found it there), and decodes it. The bytes are read here, not through
// curses, so that the decoder sees every escape sequence whole; curses'
// keypad mode stays on, so the terminal sends the sequences its description
// names.
void CursesTerminal::takeInput(bool waiting) {
    queueKeys(keyDecoder_.expire(clock_.monotonicSeconds()));
    std::array<char, inputPieceBytes> bytes{};
    for (int piece = 0; waiting && piece < inputPiecesPerLook; ++piece) {
        const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
        if (count <= 0) return;  // a closed terminal shows in the wait's poll
        queueKeys(
            keyDecoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, clock_.monotonicSeconds()));
        // A piece shorter than the buffer took everything there was; what
        // comes after it waits for the next look.
        waiting = static_cast<std::size_t>(count) == bytes.size() && inputWaiting();
    }
}

void CursesTerminal::queueKeys(std::vector<Text> keys) {
    keys_.add(std::move(keys), clock_.monotonicSeconds());
}

void CursesTerminal::takeSignals() {
    for (int signal = signals_.take(); signal != 0; signal = signals_.take()) {
        switch (signal) {
            case SIGWINCH:
                layOut();
                break;
            case SIGCONT:
                resume();
                break;
            case SIGTSTP:
                suspend();
                break;
            default:
                throw ProgramExit{exitCodeOf(signal)};
        }
    }
}

// The SIGCONT that continues the program always follows in the pipe, and
// resume() draws again then; a stop already answered by a continue (the
// shell was quicker) is not made at all.
void CursesTerminal::suspend() {
    if (!SignalPipe::stopWanted()) return;
    leaveCurses();
    SignalPipe::suspendProcess();
}

// Whoever had the terminal while the program was stopped (by Ctrl-Z, or by
// SIGSTOP from outside) may have changed its modes and its screen: curses
// leaves and enters again, the program's modes are put back, and
// everything is drawn afresh.
void CursesTerminal::resume() {
    if (isendwin() == FALSE) endwin();
    tcsetattr(STDOUT_FILENO, TCSANOW, &programModes_);
    curs_set(0);
    keypad(stdscr, TRUE);  // endwin() took the terminal out of the keypad mode
    layOut();
}

// The kernel's size, clamped, as curses is to take it; false when the
// kernel has none (the last one stays). A size 0 is taken as 1, which shows
// the too-small message.
bool CursesTerminal::setCursesSize() {
    const auto size = windowSize();
    if (!size) return false;
    cursesSize_.rows = clampedRows(size->ws_row);
    cursesSize_.columns = clampedColumns(size->ws_col);
    sizeForCurses_.set(cursesSize_.rows, cursesSize_.columns);
    return true;
}

// Takes the terminal's size and centres the picture in it (in the largest
// area curses is given, at the top left of a window larger still);
// everything is drawn afresh.
void CursesTerminal::layOut() {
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

void CursesTerminal::drawTooSmallMessage() {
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

void CursesTerminal::present() {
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

void CursesTerminal::drawCell(int row, int column, Cell cell, bool blinkHidden) {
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

}  // namespace twentyone::platform
