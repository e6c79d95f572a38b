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
// takes nothing for this long is not ready. The wait goes in short slices so
// that a signal that ends the program, whenever it comes, ends it too: the
// terminal's next wait then acts on the signal.
bool FilePrinter::waitForRoom() {
    constexpr int roomTimeoutMilliseconds = 3000;
    constexpr int sliceMilliseconds = 50;
    pollfd watched{fd_, POLLOUT, 0};
    for (int waited = 0; waited < roomTimeoutMilliseconds; waited += sliceMilliseconds) {
        if (SignalPipe::endRequested()) return false;
        const int ready = ::poll(&watched, 1, sliceMilliseconds);
        if (ready > 0) return (watched.revents & POLLOUT) != 0;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

void FilePrinter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace twentyone::platform
