#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace twentyone::e2e {

namespace {

using Clock = std::chrono::steady_clock;

void appendUtf8(std::string& out, std::uint32_t glyph) {
    if (glyph < 0x80) {
        out += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
        out += static_cast<char>(0xC0 | (glyph >> 6));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else if (glyph < 0x10000) {
        out += static_cast<char>(0xE0 | (glyph >> 12));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (glyph >> 18));
        out += static_cast<char>(0x80 | ((glyph >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
}

std::string trimmedRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The cell's glyph and its combining marks in UTF-8; a blank for an empty cell.
std::string glyphsOf(const VTermScreenCell& cell) {
    if (cell.chars[0] == 0) return std::string(1, ' ');
    std::string text;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(text, cell.chars[i]);
    return text;
}

Colour colourOf(const VTermColor& colour, bool isDefault) {
    if (isDefault) return {};
    if (VTERM_COLOR_IS_INDEXED(&colour)) return Colour::indexed(colour.indexed.idx);
    return {Colour::Kind::rgb, 0, colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// A NULL-terminated vector of C strings over strings that outlive it.
std::vector<char*> cStrings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> environmentOf(const Launch& launch) {
    auto environment = launch.environment;
    const char* path = std::getenv("PATH");
    if (!environment.contains("PATH") && path != nullptr) environment["PATH"] = path;
    std::vector<std::string> entries;
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
    return entries;
}

void writeAll(int fd, const void* data, std::size_t length) {
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the other side is gone; nobody is left to tell
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Closes every descriptor from 3 up but the two given (-1 for none).
void closeAllBut(int keep, int alsoKeep) {
    const auto first = static_cast<unsigned>(std::min(keep, alsoKeep < 0 ? keep : alsoKeep));
    const auto second = static_cast<unsigned>(std::max(keep, alsoKeep));
    if (first > 3) ::close_range(3, first - 1, 0);
    if (second > first + 1) ::close_range(first + 1, second - 1, 0);
    ::close_range(second + 1, ~0U, 0);
}

// While the job is stopped, as a shell does: the terminal and its modes are
// the shell's until the test continues the job.
void holdTerminalWhileStopped(int tty, const termios& shellModes, pid_t job, int commandFd) {
    ::tcsetpgrp(tty, ::getpgrp());
    ::tcsetattr(tty, TCSANOW, &shellModes);
    char command = 0;
    ssize_t got = -1;
    do {
        got = ::read(commandFd, &command, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) ::_exit(0);  // the test is gone
    ::tcsetpgrp(tty, job);
    ::kill(-job, SIGCONT);
}

// The session leader's whole life, in the forked child that owns the pty:
// start the job in its own foreground process group, then report its pid
// and every change of its state until it ends. Plain system calls only, on
// data prepared before the fork. With a command pipe it also takes the
// terminal back while the job is stopped.
[[noreturn]] void leadSession(char* const* argv, char* const* envp, int reportFd, int commandFd) {
    // Let go of everything else the test process holds, above all the pty
    // masters of other terminals started beside this one: a master kept
    // open here would keep that terminal from ever hanging up.
    closeAllBut(reportFd, commandFd);
    // Whatever the test runner ignored or blocked, the job starts as from a shell.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGCHLD, SIG_DFL);
    ::signal(SIGHUP, SIG_IGN);  // outlive a hang-up, so the job's end is still reported
    const pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        ::signal(SIGTTOU, SIG_IGN);  // taking the terminal from a background group
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        ::execvpe(argv[0], argv, envp);
        ::_exit(127);
    }
    ::setpgid(job, job);  // both sides do it, so neither has to wait for the other
    writeAll(reportFd, &job, sizeof job);
    // The shell's own hold on the terminal, kept only when it takes the
    // terminal back; the pty then hangs up when the leader ends with the job.
    termios shellModes{};
    const int tty = commandFd < 0 ? -1 : ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (tty >= 0) {
        ::tcgetattr(tty, &shellModes);
        ::signal(SIGTTOU, SIG_IGN);  // taking the terminal from the foreground job
    }
    // Let go of the pty, so that reading the master fails with EIO once the
    // job and all it started have gone.
    const int nothing = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(nothing, fd);
    if (nothing > 2) ::close(nothing);
    for (;;) {
        int status = 0;
        if (::waitpid(job, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            ::_exit(1);
        }
        writeAll(reportFd, &status, sizeof status);
        if (!WIFSTOPPED(status)) ::_exit(0);
        if (tty >= 0) holdTerminalWhileStopped(tty, shellModes, job, commandFd);
    }
}

}  // namespace

long residentKiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, const Colour& colour) {
    switch (colour.kind) {
        case Colour::Kind::terminalDefault:
            return out << "default colour";
        case Colour::Kind::indexed:
            return out << "colour index " << colour.index;
        case Colour::Kind::rgb:
            return out << "rgb(" << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue}
                       << ")";
    }
    return out;
}

PtyTerminal::PtyTerminal(const Launch& launch) : rows_(launch.rows), columns_(launch.columns) {
    setUpEmulator();
    showAsWritten(launch.shownBefore);
    try {
        start(launch);
    } catch (...) {
        release();
        throw;
    }
}

PtyTerminal::~PtyTerminal() { release(); }

// Ends whatever still runs and gives back the pty, the pipe and the emulator.
void PtyTerminal::release() {
    if (leader_ > 0) {
        if (programGroup_ > 0) ::kill(-programGroup_, SIGKILL);
        ::kill(leader_, SIGKILL);
        ::waitpid(leader_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (reports_ >= 0) ::close(reports_);
    if (commands_ >= 0) ::close(commands_);
    vterm_free(vterm_);
    leader_ = master_ = reports_ = commands_ = -1;
    vterm_ = nullptr;
}

void PtyTerminal::setUpEmulator() {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyTerminal::onOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    callbacks_.settermprop = &PtyTerminal::onTermProp;
    callbacks_.bell = &PtyTerminal::onBell;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
}

namespace {

// faketime names its shared memory and semaphore after its own process and
// leaves them behind when it is killed; a later faketime that happens to get
// the same process number then cannot start ("sem_open: File exists"). The
// leftovers of processes that are gone are swept away before each start.
void sweepLeftoversOfFaketime() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/shm", error)) {
        const std::string name = entry.path().filename().string();
        std::size_t digits = 0;
        for (const std::string_view prefix : {"faketime_shm_", "sem.faketime_sem_"}) {
            if (name.starts_with(prefix)) digits = prefix.size();
        }
        if (digits == 0 || name.size() == digits) continue;
        const long pid = std::strtol(name.c_str() + digits, nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

}  // namespace

void PtyTerminal::start(const Launch& launch) {
    if (!launch.wrapper.empty() && launch.wrapper.front() == "faketime") sweepLeftoversOfFaketime();
    std::vector<std::string> command = launch.wrapper;
    command.push_back(launch.program);
    command.insert(command.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment = environmentOf(launch);
    const std::vector<char*> argv = cStrings(command);
    const std::vector<char*> envp = cStrings(environment);

    winsize size{static_cast<unsigned short>(rows_), static_cast<unsigned short>(columns_), 0, 0};
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave, &termiosBefore_);
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    // A socket, not a pipe: a write after the leader has gone must not end
    // the test with SIGPIPE.
    int commandEnds[2] = {-1, -1};
    if (launch.shellTakesTerminalWhileStopped &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commandEnds) != 0)
        throw std::runtime_error("socketpair failed");

    leader_ = ::fork();
    if (leader_ < 0) throw std::runtime_error("fork failed");
    if (leader_ == 0) {
        ::close(master_);
        ::close(report[0]);
        if (commandEnds[1] >= 0) ::close(commandEnds[1]);
        if (::login_tty(slave) != 0) ::_exit(126);
        leadSession(argv.data(), envp.data(), report[1], commandEnds[0]);
    }
    ::close(slave);
    ::close(report[1]);
    reports_ = report[0];
    if (commandEnds[0] >= 0) ::close(commandEnds[0]);
    commands_ = commandEnds[1];
    if (!waitUntil([this] { return programGroup_ > 0; }))
        throw std::runtime_error("the program did not start");
}

void PtyTerminal::send(std::string_view bytes) { writeToPty(bytes.data(), bytes.size()); }

void PtyTerminal::resize(int rows, int columns) { resizeBeyondView(rows, columns, rows, columns); }

void PtyTerminal::resizeBeyondView(int rows, int columns, int viewRows, int viewColumns) {
    rows_ = viewRows;
    columns_ = viewColumns;
    vterm_set_size(vterm_, viewRows, viewColumns);
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::signal(int signal) {
    if (programGroup_ > 0) ::kill(-programGroup_, signal);
}

void PtyTerminal::hangUp() {
    ::close(master_);
    master_ = -1;
    outputClosed_ = true;
}

bool PtyTerminal::waitUntil(const std::function<bool()>& condition, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
        if (left <= milliseconds::zero()) return false;
        if (!pump(left)) return condition();
    }
    return true;
}

bool PtyTerminal::waitForText(std::string_view text, milliseconds timeout) {
    return waitUntil([&] { return screenText().find(text) != std::string::npos; }, timeout);
}

bool PtyTerminal::waitForStop(milliseconds timeout) {
    return waitUntil([this] { return stopped_; }, timeout);
}

void PtyTerminal::continueProgram() {
    stopped_ = false;
    if (commands_ >= 0) {
        const ssize_t sent = ::send(commands_, "c", 1, MSG_NOSIGNAL);
        static_cast<void>(sent);  // a leader that has gone has nothing left to continue
    } else {
        signal(SIGCONT);
    }
}

Ending PtyTerminal::waitForExit(milliseconds timeout) {
    if (!waitUntil([this] { return outputClosed_ && ending_.ended; }, timeout)) return ending_;
    if (leader_ > 0) ::waitpid(leader_, nullptr, 0);  // it ends right after its last report
    leader_ = -1;
    return ending_;
}

Ending PtyTerminal::waitForExitWithoutReading(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!ending_.ended && reports_ >= 0) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
        if (left <= milliseconds::zero()) break;
        pollfd watched{reports_, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(left.count())) > 0) readReport();
    }
    return ending_;
}

std::size_t PtyTerminal::unreadBytes() const {
    int unread = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &unread) != 0) return 0;
    return static_cast<std::size_t>(unread);
}

void PtyTerminal::showAsWritten(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

// Waits up to the timeout for output or a report and takes it in; false
// when nothing can come any more.
bool PtyTerminal::pump(milliseconds timeout) {
    pollfd watched[2] = {{outputClosed_ ? -1 : master_, POLLIN, 0}, {reports_, POLLIN, 0}};
    if (watched[0].fd < 0 && watched[1].fd < 0) return false;
    if (::poll(watched, 2, static_cast<int>(timeout.count())) < 0) return errno == EINTR;
    if (watched[0].revents != 0) readOutput();
    if (watched[1].revents != 0) readReport();
    return true;
}

void PtyTerminal::readOutput() {
    char buffer[4096];
    const ssize_t length = ::read(master_, buffer, sizeof buffer);
    if (length > 0) {
        bytesRead_ += static_cast<std::size_t>(length);
        vterm_input_write(vterm_, buffer, static_cast<std::size_t>(length));
    } else if (length == 0 || (errno != EINTR && errno != EAGAIN)) {
        outputClosed_ = true;  // EIO: every process has let go of the pty
    }
}

void PtyTerminal::readReport() {
    int value = 0;
    if (::read(reports_, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
        ::close(reports_);
        reports_ = -1;
        return;
    }
    if (programGroup_ < 0) {
        programGroup_ = value;
    } else if (WIFSTOPPED(value)) {
        stopped_ = true;
    } else {
        ending_.ended = true;
        ending_.exitCode = WIFEXITED(value) ? WEXITSTATUS(value) : -1;
        ending_.signal = WIFSIGNALED(value) ? WTERMSIG(value) : 0;
    }
}

std::string PtyTerminal::row(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // the right half of a wide glyph
        text += glyphsOf(cell);
    }
    return trimmedRight(text);
}

std::string PtyTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) text += this->row(row) + '\n';
    return text;
}

CellView PtyTerminal::cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellView view;
    view.text = glyphsOf(cell);
    view.foreground = colourOf(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    view.background = colourOf(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    view.bold = cell.attrs.bold != 0;
    view.blink = cell.attrs.blink != 0;
    view.reverse = cell.attrs.reverse != 0;
    return view;
}

termios PtyTerminal::termiosNow() const {
    termios now{};
    ::tcgetattr(master_, &now);
    return now;
}

void PtyTerminal::writeToPty(const char* bytes, std::size_t length) {
    if (master_ >= 0) writeAll(master_, bytes, length);
}

int PtyTerminal::onTermProp(VTermProp prop, VTermValue* value, void* self) {
    auto& terminal = *static_cast<PtyTerminal*>(self);
    if (prop == VTERM_PROP_CURSORVISIBLE) terminal.cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) terminal.alternateScreen_ = value->boolean != 0;
    return 1;
}

int PtyTerminal::onBell(void* self) {
    ++static_cast<PtyTerminal*>(self)->bells_;
    return 1;
}

// libvterm's answers to the program's queries go back as terminal input.
void PtyTerminal::onOutput(const char* bytes, std::size_t length, void* self) {
    static_cast<PtyTerminal*>(self)->writeToPty(bytes, length);
}

}  // namespace twentyone::e2e
