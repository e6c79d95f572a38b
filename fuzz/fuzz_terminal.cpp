#include "fuzz_terminal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace twentyone::fuzzing {

namespace {

constexpr float startingBankroll = 100;
// How long the typist takes over each key the program waits for.
constexpr double secondsPerTypedKey = 0.7;

// The tones with which a key wait answers the key it takes.
constexpr int acceptHz = 800;
constexpr int rejectHz = 200;

bool isWhole(float value) { return std::floor(value) == value; }

}  // namespace

void fail(const char* invariant, const char* detail) {
    std::fprintf(stderr, "\n*** broken invariant: %s %s\n", invariant, detail);
    std::abort();
}

FuzzTerminal::FuzzTerminal(testing::VirtualClock& clock, const SessionRecord& session,
                           const testing::RecordingSpeaker& speaker, std::vector<KeyEvent> events)
    : clock_(clock), session_(session), speaker_(speaker), events_(std::move(events)) {
    keysGiven_ = static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [](const KeyEvent& e) { return !e.key.empty(); }));
}

void FuzzTerminal::show(const Screen& screen) {
    checkStep();
    const bool cursorInside = screen.cursorRow() >= 1 && screen.cursorRow() <= screenRows &&
                              screen.cursorColumn() >= 1 && screen.cursorColumn() <= screenColumns + 1;
    if (!cursorInside) fail("the cursor is off the screen");
}

Text FuzzTerminal::readKey() {
    checkStep();
    checkLastKeyArrived();
    if (streamEmpty()) throw StreamEnded{};
    const KeyEvent event = events_[next_++];
    if (!event.key.empty()) {
        ++keysTaken_;
        keyInFlight_ = event.key;
        tonesAtHandOut_ = speaker_.tones.size();
    }
    return event.key;
}

void FuzzTerminal::waitForKey(double deadline) {
    checkStep();
    checkLastKeyArrived();
    sleepsWithoutKeyWait_ = 0;
    // The typist's pauses pass while the program waits; then a key is there.
    while (!streamEmpty() && events_[next_].key.empty()) clock_.now += events_[next_++].pauseSeconds;
    if (streamEmpty()) throw StreamEnded{};
    clock_.now = std::min(deadline, clock_.now + secondsPerTypedKey);
}

void FuzzTerminal::sleepUntil(double deadline) {
    checkStep();
    countSleep();
    if (deadline >= forever) fail("a sleep without end");
    clock_.now = std::max(clock_.now, deadline);
}

void FuzzTerminal::countSleep() {
    if (++sleepsWithoutKeyWait_ > maximumSleepsWithoutKeyWait) throw WaitsUsedUp{};
}

void FuzzTerminal::checkStep() {
    checkBankroll();
    if (keysTaken_ > keysGiven_) fail("more keys taken than typed");
}

// A key that readKey handed out has reached the program before it looks at
// the keyboard again: a key wait answers it with its accept or reject tone
// (the first tone after the key), the look at the keyboard after a hand
// keeps it in keyTakenAtSettlement.
void FuzzTerminal::checkLastKeyArrived() {
    if (keyInFlight_.empty()) return;
    const Text key = std::exchange(keyInFlight_, Text());
    if (session_.keyTakenAtSettlement == key) return;
    const bool answered =
        speaker_.tones.size() > tonesAtHandOut_ && (speaker_.tones[tonesAtHandOut_].frequencyHz == acceptHz ||
                                                    speaker_.tones[tonesAtHandOut_].frequencyHz == rejectHz);
    if (!answered) fail("a key taken was lost");
}

// The bankroll moves by $1 with each win or loss and by a further $0.50 with
// some of the naturals won, so what it holds beyond 100 + wins - losses is a
// whole number of halves, at most one for each natural.
void FuzzTerminal::checkBankroll() const {
    if (session_.score.bankroll == 0 && session_.score.playerWins == 0 && session_.score.dealerWins == 0)
        return;  // before start-up
    if (!isWhole(session_.score.playerWins) || !isWhole(session_.score.dealerWins) ||
        !isWhole(session_.score.blackjacks) || session_.score.playerWins < 0 ||
        session_.score.dealerWins < 0 || session_.score.blackjacks < 0) {
        fail("the counters are not whole numbers of hands");
    }
    const float naturalsPaid =
        session_.score.bankroll - startingBankroll - (session_.score.playerWins - session_.score.dealerWins);
    if (naturalsPaid < 0 || !isWhole(naturalsPaid * 2) || naturalsPaid > 0.5F * session_.score.blackjacks) {
        char detail[160];
        std::snprintf(
            detail, sizeof detail, "(bankroll %g, wins %g, losses %g, naturals %g)",
            static_cast<double>(session_.score.bankroll), static_cast<double>(session_.score.playerWins),
            static_cast<double>(session_.score.dealerWins), static_cast<double>(session_.score.blackjacks));
        fail("the bankroll does not follow the wins, losses and naturals", detail);
    }
}

}  // namespace twentyone::fuzzing
