#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace twentyone::platform {

namespace {

// The handler's only reach: the write end of the pipe. A signal handler
// can take nothing else, so this one value lives outside any object.
volatile sig_atomic_t signalWriteFd = -1;
volatile sig_atomic_t endingSignalArrived = 0;
// Set by SIGTSTP, cleared by SIGCONT: a stop that is still to be made.
volatile sig_atomic_t stopPending = 0;

constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

extern "C" void noteSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT)
        endingSignalArrived = signal;
    if (signal == SIGTSTP) stopPending = 1;
    if (signal == SIGCONT) stopPending = 0;
    const auto byte = static_cast<unsigned char>(signal);
    if (signalWriteFd >= 0) {
        const ssize_t written = ::write(signalWriteFd, &byte, 1);
        static_cast<void>(written);  // a full pipe already holds enough signals
    }
    errno = savedErrno;
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("cannot make the pipe for the signals: ") +
                                 std::strerror(errno));
    signalWriteFd = fds_[1];
    for (const int signal : handledSignals) install(signal, noteSignal);
    install(SIGPIPE, SIG_IGN);
    install(SIGXFSZ, SIG_IGN);
}

SignalPipe::~SignalPipe() {
    for (const int signal : handledSignals) install(signal, SIG_DFL);
    signalWriteFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

int SignalPipe::take() {
    unsigned char byte = 0;
    return ::read(fds_[0], &byte, 1) == 1 ? byte : 0;
}

bool SignalPipe::endRequested() { return endingSignalArrived != 0; }

int SignalPipe::endingSignal() { return endingSignalArrived; }

// The library reads the flag after each of its polls, which a signal
// interrupts, so it sees the handler's write without the volatile.
int* SignalPipe::endRequestedFlag() {
    static_assert(std::is_same_v<sig_atomic_t, int>);
    return const_cast<int*>(&endingSignalArrived);
}

bool SignalPipe::stopWanted() { return stopPending != 0; }

// The stop is raised while SIGTSTP and SIGCONT are held, after a last look
// for a SIGCONT: a SIGCONT that comes after the raise discards the pending
// stop, so a job continued meanwhile is never left stopped.
void SignalPipe::suspendProcess() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTSTP);
    sigaddset(&held, SIGCONT);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &held, &before);
    sigset_t pending;
    sigpending(&pending);
    if (stopPending != 0 && sigismember(&pending, SIGCONT) == 0) {
        stopPending = 0;
        install(SIGTSTP, SIG_DFL);
        ::raise(SIGTSTP);
        sigset_t unblockTstp = before;
        sigdelset(&unblockTstp, SIGTSTP);
        sigdelset(&unblockTstp, SIGCONT);
        sigprocmask(SIG_SETMASK, &unblockTstp, nullptr);  // the process stops here
        install(SIGTSTP, noteSignal);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

TtouHeld::TtouHeld() {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &before_);
}

TtouHeld::~TtouHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace twentyone::platform
