// A TCP listener on a free loopback port, for the tests' own servers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace twentyone::e2e {

struct LoopbackListener {
    int fd = -1;  // -1 when no port could be had
    int port = 0;
};

// The caller owns the fd and closes it.
inline LoopbackListener listenOnLoopback() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return {};
    }
    return {fd, ntohs(address.sin_port)};
}

}  // namespace twentyone::e2e
