#include "platform/sound/device_states.h"

namespace twentyone::platform {
namespace {

using enum DeviceState;
using enum DeviceEvent;

// What every state but done and abandoned does with the end and with giving up.
DeviceTransition toTheEnd(DeviceState state, DeviceEvent event) {
    if (event == endAsked) return {ending, wakeWaits};
    if (event == gaveUp) return {abandoned, wakeWaits};
    return {state};
}

DeviceTransition fromStarting(DeviceEvent event) {
    switch (event) {
        case started:
            return {opening};
        case startFailed:
            return {failed, dropTones};
        case toneAsked:
            return {starting, keepTone};
        default:
            return toTheEnd(starting, event);
    }
}

DeviceTransition fromOpening(DeviceEvent event) {
    switch (event) {
        case opened:
            return {open, startPlaying};
        case openFailed:
            return {failed, dropTones};
        case toneAsked:
            return {opening, keepTone};
        default:
            return toTheEnd(opening, event);
    }
}

DeviceTransition fromOpen(DeviceEvent event) {
    switch (event) {
        case toneAsked:
            return {open, playTone};
        case deviceLost:
            return {failed, wakeWaits};
        case quietSpellOver:
            return {resting, restDevice};
        default:
            return toTheEnd(open, event);
    }
}

// A tone wakes the device's thread, which opens a new device for it.
DeviceTransition fromResting(DeviceEvent event) {
    if (event == toneAsked) return {opening, keepTone | wakeWaits};
    return toTheEnd(resting, event);
}

// Without a device the thread ends on its own: nothing of SDL's (a hotplug
// thread) goes on looking for one in the background.
DeviceTransition fromFailed(DeviceEvent event) {
    if (event == threadThrough) return {done, wakeWaits};
    return toTheEnd(failed, event);
}

// A device that opens after the end was asked for is closed at once, by
// the thread that opened it.
DeviceTransition fromEnding(DeviceEvent event) {
    if (event == threadThrough) return {done, wakeWaits};
    if (event == gaveUp) return {abandoned, wakeWaits};
    return {ending};
}

}  // namespace

DeviceTransition deviceTransition(DeviceState state, DeviceEvent event) {
    switch (state) {
        case starting:
            return fromStarting(event);
        case opening:
            return fromOpening(event);
        case open:
            return fromOpen(event);
        case resting:
            return fromResting(event);
        case failed:
            return fromFailed(event);
        case ending:
            return fromEnding(event);
        case done:
        case abandoned:
            break;
    }
    return {state};
}

// A lost device, and one the thread closes at the end, may still ask for
// samples until its close is through.
bool deviceRenders(DeviceState state) { return state == open || state == failed || state == ending; }

std::string deviceStateName(DeviceState state) {
    switch (state) {
        case starting:
            return "starting";
        case opening:
            return "opening";
        case open:
            return "open";
        case resting:
            return "resting";
        case failed:
            return "failed";
        case ending:
            return "ending";
        case done:
            return "done";
        case abandoned:
            return "abandoned";
    }
    return "?";
}

std::string deviceEventName(DeviceEvent event) {
    switch (event) {
        case started:
            return "started";
        case startFailed:
            return "startFailed";
        case opened:
            return "opened";
        case openFailed:
            return "openFailed";
        case toneAsked:
            return "toneAsked";
        case deviceLost:
            return "deviceLost";
        case quietSpellOver:
            return "quietSpellOver";
        case endAsked:
            return "endAsked";
        case threadThrough:
            return "threadThrough";
        case gaveUp:
            return "gaveUp";
    }
    return "?";
}

std::string deviceActionNames(unsigned actions) {
    static constexpr struct {
        unsigned action;
        const char* name;
    } names[] = {{keepTone, "keepTone"},   {playTone, "playTone"},     {startPlaying, "startPlaying"},
                 {dropTones, "dropTones"}, {restDevice, "restDevice"}, {wakeWaits, "wakeWaits"}};
    std::string text;
    for (const auto& [action, name] : names) {
        if ((actions & action) == 0) continue;
        if (!text.empty()) text += " | ";
        text += name;
    }
    return text.empty() ? "noAction" : text;
}

}  // namespace twentyone::platform
