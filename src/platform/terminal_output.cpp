#include "platform/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace twentyone::platform {

namespace {

// What one write takes at most: a whole frame, as a rule.
constexpr std::size_t pieceBytes = 65536;
// Above this the memory is given back once everything is out.
constexpr off_t keptBytes = 1 << 20;

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("cannot start the terminal: ") + what + ": " + std::strerror(errno));
}

// A description of the terminal of its own, which never blocks: the one the
// program shares with the shell keeps its flags. Empty (-1) when the
// terminal cannot be opened again (a terminal owned by another user).
int nonBlockingTerminal(int terminalFd) {
    std::array<char, 256> path{};
    if (ttyname_r(terminalFd, path.data(), path.size()) != 0) return -1;
    const int fd = ::open(path.data(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    struct stat given {};
    if (fstat(fd, &opened) == 0 && fstat(terminalFd, &given) == 0 && opened.st_rdev == given.st_rdev)
        return fd;
    ::close(fd);
    return -1;
}

}  // namespace

TerminalOutput::TerminalOutput(int terminalFd) {
    memory_ = memfd_create("twentyone-terminal-output", MFD_CLOEXEC);
    if (memory_ < 0) fail("no memory for its output");
    terminal_ = nonBlockingTerminal(terminalFd);
    if (terminal_ < 0) {
        // The shared description: a write waits until the terminal has taken
        // what poll() found room for, or until a signal breaks it off.
        terminal_ = ::fcntl(terminalFd, F_DUPFD_CLOEXEC, 3);
        blocks_ = true;
        if (terminal_ < 0) {
            ::close(memory_);
            fail("no descriptor for its output");
        }
    }
}

TerminalOutput::~TerminalOutput() {
    ::close(terminal_);
    ::close(memory_);
}

void TerminalOutput::capture(int cursesFd) const { ::dup3(memory_, cursesFd, O_CLOEXEC); }

void TerminalOutput::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(memory_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // no memory left: the text is lost, not the program
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A description that never blocks is written at once and waited on only
// when it is full; the shared one is waited on before every write.
TerminalOutput::Outcome TerminalOutput::send(int signalFd, int idleLimitMs) {
    std::array<char, pieceBytes> piece;
    bool full = blocks_;
    for (;;) {
        const off_t end = ::lseek(memory_, 0, SEEK_CUR);
        if (end <= sent_) {
            startOver(end);
            return Outcome::sent;
        }
        if (full) {
            if (const Outcome waited = waitForRoom(signalFd, idleLimitMs); waited != Outcome::sent)
                return waited;
        }
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(end - sent_, pieceBytes));
        const ssize_t got = ::pread(memory_, piece.data(), wanted, sent_);
        if (got <= 0) {
            startOver(end);
            return Outcome::sent;
        }
        const ssize_t written = ::write(terminal_, piece.data(), static_cast<std::size_t>(got));
        if (written < 0 && errno != EAGAIN && errno != EINTR) return Outcome::gone;
        if (written > 0) sent_ += written;
        full = blocks_ || written < got;
    }
}

// Outcome::sent when the terminal has room.
TerminalOutput::Outcome TerminalOutput::waitForRoom(int signalFd, int idleLimitMs) const {
    for (;;) {
        pollfd watched[2] = {{signalFd, POLLIN, 0}, {terminal_, POLLOUT, 0}};
        const int ready = ::poll(watched, 2, idleLimitMs);
        if (ready < 0 && errno == EINTR) continue;  // the signal's byte is on the pipe for the next poll
        if (ready <= 0) return Outcome::stalled;
        if (watched[0].revents != 0) return Outcome::signalled;
        if ((watched[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Outcome::gone;
        return Outcome::sent;
    }
}

void TerminalOutput::startOver(off_t end) {
    ::lseek(memory_, 0, SEEK_SET);
    if (end > keptBytes) ::ftruncate(memory_, 0);
    sent_ = 0;
}

}  // namespace twentyone::platform
