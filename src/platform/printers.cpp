#include "platform/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"

namespace twentyone::platform {

FilePrinter::~FilePrinter() { close(); }

bool FilePrinter::send(std::string_view bytes) {
    // Without O_NONBLOCK a device or a pipe that nobody reads would hold the
    // program at the open or the write for as long as it likes.
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
    }
    if (fd_ < 0) return false;
    if (writeAll(bytes)) return true;
    // A printer that failed is opened afresh next time, when it may be back.
    close();
    return false;
}

bool FilePrinter::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN && waitForRoom()) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A device that is busy printing takes more when it has room; one that
// takes nothing for this long is not ready. A signal that ends the program
// ends the wait at once: the terminal's next wait then acts on it.
bool FilePrinter::waitForRoom() {
    constexpr int roomTimeoutMilliseconds = 3000;
    pollfd watched{fd_, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, roomTimeoutMilliseconds);
    } while (ready < 0 && errno == EINTR && !SignalPipe::endRequested());
    return ready > 0 && (watched.revents & POLLOUT) != 0;
}

void FilePrinter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace twentyone::platform
