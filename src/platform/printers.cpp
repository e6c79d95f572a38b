#include "platform/printers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace twentyone::platform {

FilePrinter::~FilePrinter() { close(); }

bool FilePrinter::send(std::string_view bytes) {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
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
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void FilePrinter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace twentyone::platform
