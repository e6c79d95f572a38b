// The size curses works with. It takes LINES and COLUMNS from the
// environment over the kernel's size and the one in the terminal's
// description, whenever it looks: at its start, which fails without a size
// (many descriptions, the Linux console's among them, have none), and again
// each time it comes back from endwin(). The program gives it the kernel's
// size, clamped, through those two, so that curses never takes a size of
// 65535 x 65535, or a LINES of a billion, which would cost gigabytes of
// cells.
#pragma once

#include <optional>
#include <string>

namespace twentyone::platform {

class CursesSize {
public:
    // Keeps what LINES and COLUMNS were, to be put back (or unset again)
    // at the end.
    CursesSize();
    ~CursesSize();
    CursesSize(const CursesSize&) = delete;
    CursesSize& operator=(const CursesSize&) = delete;

    // The size curses takes from now on.
    void set(int rows, int columns) const;

private:
    std::optional<std::string> lines_;
    std::optional<std::string> columns_;
};

}  // namespace twentyone::platform
