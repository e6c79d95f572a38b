#include "platform/printer/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace twentyone::platform {

FilePrinter::~FilePrinter() { close(); }

bool FilePrinter::send(std::string_view bytes) {
    // Without O_NONBLOCK a device or a pipe that nobody reads would hold the
    // program at the open or the write for as long as it likes.
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
    }
    if (fd_ < 0) return false;
    if (!writeAll(bytes)) {
        // A printer that failed is opened afresh next time, when it may be back.
        close();
        return false;
    }
    // The form feed ends the form; a file whose last bytes could not be
    // kept says so only at its close.
    if (!bytes.empty() && bytes.back() == '\f') return close();
    return true;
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
// takes nothing for this long is not ready. A fault the poll reports is
// left to the next write, which tells what it is.
bool FilePrinter::waitForRoom() {
    constexpr int roomTimeoutMilliseconds = 3000;
    return wait_.waitForPrinter(fd_, POLLOUT, roomTimeoutMilliseconds);
}

bool FilePrinter::close() {
    if (fd_ < 0) return true;
    // Linux releases the descriptor even when close fails: it is never
    // closed a second time.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

}  // namespace twentyone::platform
