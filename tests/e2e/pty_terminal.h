// The real program on a pseudo-terminal, its screen read back through
// libvterm. A test starts the binary, types bytes as a terminal would send
// them, waits until the screen shows what it expects, and looks at rows,
// cells, the cursor, the termios and the way the program ended.
//
// The pty's session leader is a small stand-in for a shell: it runs the
// program as a foreground job in a process group of its own, so that Ctrl-Z
// really stops it (the kernel drops the stop signals of an orphaned process
// group), and it reports every change of the job's state on a pipe.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace twentyone::e2e {

using std::chrono::milliseconds;

// Long enough for a loaded machine, short enough to fail fast.
constexpr milliseconds defaultTimeout{5000};

struct Launch {
    std::string program = TWENTYONE_BINARY;
    std::vector<std::string> arguments;
    // The program's whole environment; PATH is taken from the test's own.
    std::map<std::string, std::string> environment{{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
    // A command put in front of the binary, such as faketime and its options.
    std::vector<std::string> wrapper;
    int rows = 25;
    int columns = 80;
    // The stand-in shell does what a real one does while the job is stopped:
    // it takes the terminal back (the foreground process group) and puts its
    // own modes back, and at continueProgram() gives the terminal to the job
    // again before it sends SIGCONT.
    bool shellTakesTerminalWhileStopped = false;
    // What the terminal shows before the program starts, as a shell's lines
    // would leave it (the cursor where they end); it starts cleared.
    std::string shownBefore;

    void setEnvironment(const std::string& name, std::string value) { environment[name] = std::move(value); }
};

// A colour as libvterm reports it: the terminal's default, an index of the
// 256-colour palette, or RGB.
struct Colour {
    enum class Kind { terminalDefault, indexed, rgb };
    Kind kind = Kind::terminalDefault;
    int index = 0;
    std::uint8_t red = 0, green = 0, blue = 0;

    static Colour indexed(int index) { return {Kind::indexed, index}; }
    friend bool operator==(const Colour&, const Colour&) = default;
};
std::ostream& operator<<(std::ostream& out, const Colour& colour);

struct CellView {
    std::string text;  // UTF-8, a blank for an empty cell
    Colour foreground;
    Colour background;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// How the program ended: its exit code, or the signal that killed it.
struct Ending {
    bool ended = false;
    int exitCode = -1;
    int signal = 0;
};

// A process's resident memory (VmRSS) in KiB; 0 when the process is gone.
long residentKiB(int pid);

class PtyTerminal {
public:
    explicit PtyTerminal(const Launch& launch);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Bytes as the terminal sends them for keys: F1 is "\x1bOP".
    void send(std::string_view bytes);
    // A new window size; the kernel tells the program with SIGWINCH.
    void resize(int rows, int columns);
    // A window size for the kernel to report that the emulator does not take
    // on: it shows only viewRows x viewColumns (a size of 65535 x 65535 would
    // take it gigabytes).
    void resizeBeyondView(int rows, int columns, int viewRows, int viewColumns);
    // A signal to the program's process group, as kill(1) or the terminal would.
    void signal(int signal);
    // Closes the terminal, as when its window is closed.
    void hangUp();

    bool waitUntil(const std::function<bool()>& condition, milliseconds timeout = defaultTimeout);
    bool waitForText(std::string_view text, milliseconds timeout = defaultTimeout);
    // Waits until the program stops after Ctrl-Z; continueProgram lets it go on.
    bool waitForStop(milliseconds timeout = defaultTimeout);
    void continueProgram();
    // Reads what is left on the pty, then how the program ended.
    Ending waitForExit(milliseconds timeout = defaultTimeout);
    // How the program ended, without reading anything it writes: a terminal
    // that has stopped reading.
    Ending waitForExitWithoutReading(milliseconds timeout = defaultTimeout);
    // What the program has written that the terminal has not read yet.
    std::size_t unreadBytes() const;
    // Shows bytes as if another program (the shell, after this one) wrote them.
    void showAsWritten(std::string_view bytes);

    // Rows and columns count from 1, as on the program's own screen.
    std::string row(int row) const;
    std::string screenText() const;  // every row, trailing blanks trimmed, one per line
    CellView cell(int row, int column) const;
    bool cursorVisible() const { return cursorVisible_; }
    bool onAlternateScreen() const { return alternateScreen_; }
    // How often the terminal's bell has rung (BEL from the program).
    int bells() const { return bells_; }
    // Every byte the program has written to the terminal so far.
    std::size_t bytesRead() const { return bytesRead_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    const termios& termiosBefore() const { return termiosBefore_; }
    termios termiosNow() const;
    // The process that was started (the wrapper, when there is one); it leads
    // the program's process group.
    int programPid() const { return programGroup_; }

private:
    void start(const Launch& launch);
    void release();
    void setUpEmulator();
    bool pump(milliseconds timeout);
    void readOutput();
    void readReport();
    void writeToPty(const char* bytes, std::size_t length);
    static int onTermProp(VTermProp prop, VTermValue* value, void* self);
    static int onBell(void* self);
    static void onOutput(const char* bytes, std::size_t length, void* self);

    int master_ = -1;
    int reports_ = -1;   // the session leader's pipe: the job's pid, then its wait statuses
    int commands_ = -1;  // to the session leader, when it takes the terminal: a byte continues the job
    pid_t leader_ = -1;
    pid_t programGroup_ = -1;
    bool outputClosed_ = false;
    bool stopped_ = false;
    Ending ending_;
    termios termiosBefore_{};

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int rows_ = 0;
    int columns_ = 0;
    bool cursorVisible_ = true;
    bool alternateScreen_ = false;
    int bells_ = 0;
    std::size_t bytesRead_ = 0;
};

}  // namespace twentyone::e2e
