// What a printer does while its device or the print scheduler keeps it
// waiting: the picture stays alive (the blinking goes on), keys typed
// meanwhile are kept for the waits that follow, and a signal that ends the
// program ends the wait.
#pragma once

namespace twentyone::platform {

class PrinterWait {
public:
    virtual ~PrinterWait() = default;
    // Blocks until fd is ready for the poll() events or timeoutMs has passed,
    // and tells whether it became ready; a negative fd waits for the time
    // alone, and 0 ms only brings the picture up to date. A signal that ends
    // the program throws ProgramExit with its exit code.
    virtual bool waitForPrinter(int fd, short events, int timeoutMs) = 0;
};

}  // namespace twentyone::platform
