// The keyboard and screen of a fuzzed session: keys come from the decoded
// stream, the virtual clock jumps over every wait, and every picture, wait
// and key is checked against the program's invariants as it happens.
#pragma once

#include <cstddef>
#include <vector>

#include "console/devices.h"
#include "key_stream.h"
#include "memory_devices.h"
#include "session/records.h"

namespace twentyone::fuzzing {

// The stream has no more keys and the program waits for one: the run is over.
struct StreamEnded {};
// The run has slept often enough without waiting for a key: automatic hands
// look at the keyboard without waiting and would go on for ever.
struct WaitsUsedUp {};

// A few dozen automatic hands; no screen between two key waits sleeps that often.
inline constexpr int maximumSleepsWithoutKeyWait = 1000;

// Stops the process with the broken invariant's description.
[[noreturn]] void fail(const char* invariant, const char* detail = "");

class FuzzTerminal final : public Terminal {
public:
    FuzzTerminal(testing::VirtualClock& clock, const SessionRecord& session,
                 const testing::RecordingSpeaker& speaker, std::vector<KeyEvent> events);

    void show(const Screen& screen) override;
    Text readKey() override;
    void waitForKey(double deadline) override;
    void sleepUntil(double deadline) override;

    std::size_t keysGiven() const { return keysGiven_; }
    std::size_t keysTaken() const { return keysTaken_; }
    bool streamEmpty() const { return next_ == events_.size(); }
    // Fails when the key last handed out has not reached the program.
    void checkLastKeyArrived();

private:
    void checkStep();
    void checkBankroll() const;
    void countSleep();

    testing::VirtualClock& clock_;
    const SessionRecord& session_;
    const testing::RecordingSpeaker& speaker_;
    std::vector<KeyEvent> events_;
    std::size_t next_ = 0;
    std::size_t keysGiven_ = 0;
    std::size_t keysTaken_ = 0;
    Text keyInFlight_;  // taken by readKey and not yet seen to reach the program
    std::size_t tonesAtHandOut_ = 0;
    int sleepsWithoutKeyWait_ = 0;
};

}  // namespace twentyone::fuzzing
