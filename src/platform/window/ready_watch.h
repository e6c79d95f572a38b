// A descriptor watched on a thread of its own, for a wait that cannot
// watch it itself: the window waits in SDL's event queue, so the signals'
// pipe and the printer's device or connection tell it they are ready
// through a callback on this thread (which pushes an SDL event). The thread
// sleeps in poll() and ends when the watch is destroyed.
#pragma once

#include <functional>
#include <thread>

namespace twentyone::platform {

class ReadyWatch {
public:
    // onReady is called with poll()'s revents each time fd is ready; the
    // watching ends when it returns false.
    ReadyWatch(int fd, short events, std::function<bool(short revents)> onReady);
    ~ReadyWatch();
    ReadyWatch(const ReadyWatch&) = delete;
    ReadyWatch& operator=(const ReadyWatch&) = delete;

private:
    void watch(int fd, short events, const std::function<bool(short)>& onReady) const;

    int stop_[2] = {-1, -1};  // a byte on it ends the thread
    std::thread thread_;
};

}  // namespace twentyone::platform
