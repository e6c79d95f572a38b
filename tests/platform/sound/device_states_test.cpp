// The sound device's whole transition matrix: every state with every event,
// one row a state, read as "in this state, this event leads there and asks
// for that". A pair that cannot happen leaves the state as it is.
#include "platform/sound/device_states.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace twentyone::platform {

// For gtest's messages: "resting with restDevice".
void PrintTo(const DeviceTransition& transition, std::ostream* out) {
    *out << deviceStateName(transition.next) << " with " << deviceActionNames(transition.actions);
}

namespace {

using enum DeviceState;
using enum DeviceEvent;

constexpr std::array allEvents{started,    startFailed,    opened,   openFailed,    toneAsked,
                               deviceLost, quietSpellOver, endAsked, threadThrough, gaveUp};

struct Row {
    DeviceState state;
    // In the order of allEvents.
    std::array<DeviceTransition, allEvents.size()> transitions;
};

constexpr DeviceTransition stay(DeviceState state) { return {state, noAction}; }
constexpr DeviceTransition toEnding{ending, wakeWaits};
constexpr DeviceTransition toAbandoned{abandoned, wakeWaits};

// clang-format off
const std::array matrix{
    //        started          startFailed          opened                 openFailed           toneAsked                           deviceLost             quietSpellOver          endAsked        threadThrough           gaveUp
    Row{starting, {{{opening}, {failed, dropTones}, stay(starting),        stay(starting),      {starting, keepTone},               stay(starting),        stay(starting),         toEnding,       stay(starting),         toAbandoned}}},
    Row{opening,  {{stay(opening), stay(opening),   {open, startPlaying},  {failed, dropTones}, {opening, keepTone},                stay(opening),         stay(opening),          toEnding,       stay(opening),          toAbandoned}}},
    Row{open,     {{stay(open), stay(open),         stay(open),            stay(open),          {open, playTone},                   {failed, wakeWaits},   {resting, restDevice},  toEnding,       stay(open),             toAbandoned}}},
    Row{resting,  {{stay(resting), stay(resting),   stay(resting),         stay(resting),       {opening, keepTone | wakeWaits},    stay(resting),         stay(resting),          toEnding,       stay(resting),          toAbandoned}}},
    Row{failed,   {{stay(failed), stay(failed),     stay(failed),          stay(failed),        stay(failed),                       stay(failed),          stay(failed),           toEnding,       {done, wakeWaits},      toAbandoned}}},
    Row{ending,   {{stay(ending), stay(ending),     stay(ending),          stay(ending),        stay(ending),                       stay(ending),          stay(ending),           stay(ending),   {done, wakeWaits},      toAbandoned}}},
    Row{done,     {{stay(done), stay(done),         stay(done),            stay(done),          stay(done),                         stay(done),            stay(done),             stay(done),     stay(done),             stay(done)}}},
    Row{abandoned,{{stay(abandoned), stay(abandoned), stay(abandoned),     stay(abandoned),     stay(abandoned),                    stay(abandoned),       stay(abandoned),        stay(abandoned), stay(abandoned),       stay(abandoned)}}},
};
// clang-format on

TEST(DeviceStates, EveryStateAndEventLeadWhereTheMatrixSays) {
    for (const Row& row : matrix) {
        for (std::size_t at = 0; at < allEvents.size(); ++at) {
            const DeviceTransition got = deviceTransition(row.state, allEvents[at]);
            EXPECT_EQ(got, row.transitions[at])
                << "in " << deviceStateName(row.state) << " on " << deviceEventName(allEvents[at]);
        }
    }
}

}  // namespace
}  // namespace twentyone::platform
