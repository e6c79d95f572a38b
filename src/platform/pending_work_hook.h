// The terminal, with work that waits for its moment done while the program
// waits for keys: a decision of the history locked out by another run is
// tried again every little while the player thinks, not only at the next
// decision, so that a run killed after the lock is let go has lost nothing.
// The waits end early for a try and are taken up again by their callers,
// who wait in loops; a try never waits itself.
#pragma once

#include <algorithm>

#include "console/devices.h"

namespace twentyone::platform {

class PendingWork {
public:
    virtual ~PendingWork() = default;
    virtual bool pending() const = 0;
    // One try at the work, which returns at once whether it could be done.
    virtual void retry() = 0;
};

class NoPendingWork final : public PendingWork {
public:
    bool pending() const override { return false; }
    void retry() override {}
};

class PendingWorkHook final : public Terminal {
public:
    PendingWorkHook(Terminal& terminal, Clock& clock, PendingWork& work, double retrySeconds)
        : terminal_(terminal), clock_(clock), work_(work), retrySeconds_(retrySeconds) {}

    void show(const Screen& screen) override { terminal_.show(screen); }
    Text readKey() override { return terminal_.readKey(); }
    void waitForKey(double deadline) override { terminal_.waitForKey(wakeAt(deadline)); }
    void sleepUntil(double deadline) override { terminal_.sleepUntil(wakeAt(deadline)); }

private:
    // The deadline, or the next try when work waits and that comes first.
    double wakeAt(double deadline) {
        if (!work_.pending()) return deadline;
        const double now = clock_.monotonicSeconds();
        if (now >= nextTry_) {
            work_.retry();
            nextTry_ = now + retrySeconds_;
            if (!work_.pending()) return deadline;
        }
        return std::min(deadline, nextTry_);
    }

    Terminal& terminal_;
    Clock& clock_;
    PendingWork& work_;
    double retrySeconds_;
    double nextTry_ = 0;
};

}  // namespace twentyone::platform
