#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace twentyone::platform {

namespace {

// What one read from the pipe takes at most.
constexpr std::size_t pieceBytes = 65536;
// Above this the memory of a large frame is given back once it is out.
constexpr std::size_t keptBytes = 1 << 20;

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("cannot start the terminal: ") + what + ": " + std::strerror(errno));
}

// A description of the terminal of its own, which never blocks: the one the
// program shares with the shell keeps its flags. -1 when the terminal
// cannot be opened again (one owned by another user).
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

// Reads what the pipe holds without waiting, onto text; false at its end.
bool readWaiting(int fd, std::string& text) {
    std::array<char, pieceBytes> piece;
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got > 0) {
            text.append(piece.data(), static_cast<std::size_t>(got));
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

}  // namespace

TerminalOutput::TerminalOutput(int terminalFd) {
    // The read end never blocks: the pipe is read only once poll() or a
    // send has found it holding something, or to empty it.
    if (::pipe2(pipe_, O_CLOEXEC) != 0) fail("no pipe for its output");
    ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    terminal_ = nonBlockingTerminal(terminalFd);
    if (terminal_ < 0) {
        // The shared description: a write waits until the terminal has taken
        // what poll() found room for, or until a signal breaks it off.
        terminal_ = ::fcntl(terminalFd, F_DUPFD_CLOEXEC, 3);
        blocks_ = true;
    }
    if (terminal_ < 0) {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
        fail("no descriptor for its output");
    }
}

TerminalOutput::~TerminalOutput() {
    if (pipe_[1] >= 0) ::close(pipe_[1]);
    if (collector_.joinable()) collector_.join();
    ::close(pipe_[0]);
    ::close(terminal_);
}

// The thread takes no signals: their handlers run where the program waits.
void TerminalOutput::capture(int cursesFd) {
    ::dup3(pipe_[1], cursesFd, O_CLOEXEC);
    ::close(pipe_[1]);
    pipe_[1] = -1;
    sigset_t all;
    sigfillset(&all);
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, &all, &before);
    collector_ = std::thread([this] { collect(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Until the last writer has closed the pipe.
void TerminalOutput::collect() {
    for (bool open = true; open;) {
        pollfd waiting{pipe_[0], POLLIN, 0};
        if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
        const std::lock_guard hold(arrivedLock_);
        open = readWaiting(pipe_[0], arrived_);
    }
}

// Everything curses has written so far: its writes have returned, so it is
// in memory or still in the pipe.
void TerminalOutput::takeWaiting() {
    const std::lock_guard hold(arrivedLock_);
    readWaiting(pipe_[0], arrived_);
    pending_ += arrived_;
    arrived_.clear();
}

void TerminalOutput::append(std::string_view bytes) {
    takeWaiting();
    pending_ += bytes;
}

// A description that never blocks is written at once and waited on only
// when it is full; the shared one is waited on before every write.
TerminalOutput::Outcome TerminalOutput::send(int signalFd, int idleLimitMs) {
    takeWaiting();
    bool full = blocks_;
    std::size_t sent = 0;
    Outcome outcome = Outcome::sent;
    while (sent < pending_.size()) {
        if (full && (outcome = waitForRoom(signalFd, idleLimitMs)) != Outcome::sent) break;
        const ssize_t written = ::write(terminal_, pending_.data() + sent, pending_.size() - sent);
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            outcome = Outcome::gone;
            break;
        }
        if (written > 0) sent += static_cast<std::size_t>(written);
        full = blocks_ || written <= 0;
    }
    pending_.erase(0, sent);
    if (pending_.capacity() > keptBytes) pending_.shrink_to_fit();
    return outcome;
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

}  // namespace twentyone::platform
