// The terminal, with one thing done once its first frame is out: what must
// not hold the first picture up (loading the sound library and opening the
// device) starts there, on its own thread, while the picture is already
// seen.
#pragma once

#include <functional>
#include <utility>

#include "console/devices.h"

namespace twentyone::platform {

class FirstFrameHook final : public Terminal {
public:
    FirstFrameHook(Terminal& terminal, std::function<void()> afterFirstFrame)
        : terminal_(terminal), afterFirstFrame_(std::move(afterFirstFrame)) {}

    void show(const Screen& screen) override {
        terminal_.show(screen);
        if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    }
    Text readKey() override { return terminal_.readKey(); }
    void waitForKey(double deadline) override { terminal_.waitForKey(deadline); }
    void sleepUntil(double deadline) override { terminal_.sleepUntil(deadline); }

private:
    Terminal& terminal_;
    std::function<void()> afterFirstFrame_;
};

}  // namespace twentyone::platform
