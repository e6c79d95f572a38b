#include "platform/window/ready_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace twentyone::platform {

ReadyWatch::ReadyWatch(int fd, short events, std::function<bool(short revents)> onReady) {
    if (::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    thread_ = std::thread([this, fd, events, onReady = std::move(onReady)] { watch(fd, events, onReady); });
}

ReadyWatch::~ReadyWatch() {
    const char byte = 0;
    while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void ReadyWatch::watch(int fd, short events, const std::function<bool(short)>& onReady) const {
    for (;;) {
        pollfd watched[2] = {{stop_[0], POLLIN, 0}, {fd, events, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[0].revents != 0) return;
        if (watched[1].revents != 0 && !onReady(watched[1].revents)) return;
    }
}

}  // namespace twentyone::platform
