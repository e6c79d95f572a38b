// What the terminal shows and how it gets there: the curses session, the
// screen model centred in the terminal (or the message of a terminal too
// small for it), the colour pairs, the blinking, and the output that
// curses writes, sent out in a wait beside the signals (terminal_output.h).
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "console/devices.h"
#include "console/screen.h"
#include "platform/frame_diff.h"
#include "platform/terminal/curses_size.h"
#include "platform/terminal/terminal_output.h"

struct screen;  // ncurses' own terminal record

namespace twentyone::platform {

class TerminalScreen {
public:
    // Gives curses the kernel's size, clamped, from the start (80 x 25 where
    // the kernel has none); signalFd ends the waits for the terminal to
    // take the output.
    TerminalScreen(Clock& clock, int signalFd);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Starts curses on a descriptor of its own; a TerminalError when it
    // cannot.
    void startCurses();
    void startColours();
    // From now on what curses writes goes out through the output's pipe.
    void captureOutput();
    bool utf8() const { return utf8_; }

    void show(const Screen& screen);
    // Draws what changed of the model (or the blinking) and sends it.
    void present();
    // Takes the terminal's size and draws everything afresh.
    void layOut();
    bool tooSmall() const { return tooSmall_; }
    // When the blinking changes next; forever when nothing shows blinking.
    double nextBlinkChange() const;

    void ringBell();
    // What curses has written, out to the terminal in a wait beside the
    // signals.
    void sendOutput();
    // The last of the output, as much as the terminal takes.
    void sendLastOutput();
    // The scroll area over the whole terminal, as a shell expects it.
    void resetScrollArea();
    // The screen's text, left in the terminal after the program.
    void leaveText(const Screen& screen);

private:
    bool setCursesSize();
    void drawCell(int row, int column, Cell cell, bool blinkHidden);
    void drawTooSmallMessage();
    short pairFor(int foreground, int background);

    Clock& clock_;
    int signalFd_;
    bool utf8_ = false;
    CursesSize sizeForCurses_;
    struct {
        int rows = screenRows;
        int columns = screenColumns;
    } cursesSize_;
    std::optional<TerminalOutput> output_;
    std::FILE* cursesOutput_ = nullptr;
    ::screen* curses_ = nullptr;
    int colours_ = 0;

    Screen model_;
    ShownFrame shown_{};
    std::vector<CellPlace> changed_;
    std::array<std::array<short, 8>, 16> pairs_{};
    short nextPair_ = 1;
    int top_ = 0;
    int left_ = 0;
    int shownBorder_ = -1;
    bool tooSmall_ = false;
    double nextBlinkChange_ = 0;
};

}  // namespace twentyone::platform
