// The life of the speaker's sound device as one state machine: what the
// program, the device's thread and SDL's audio callback share is its state,
// and every change of it is a transition here, decided without SDL, a lock
// or a clock (sdl_device.cpp carries the actions out).
//
// The device's thread loads SDL and starts its audio (starting), opens a
// device (opening) and lets it play (open). After a quiet spell the device
// is put to rest: a thread of its own closes it, and the next tone opens a
// new one at once. A device that does not open or is lost leaves the
// speaker without one (failed): tones go unheard and the bell rings for the
// beep. At the end the thread closes what it holds and quits SDL's audio
// (ending, then done); when the end cannot wait for it any longer it is
// given up (abandoned) and touches nothing of SDL's or the program's again.
#pragma once

#include <string>

namespace twentyone::platform {

enum class DeviceState {
    starting,   // SDL loads and starts its audio; tones are kept for the device
    opening,    // a device opens; tones are kept for it
    open,       // the device plays the tones
    resting,    // put to rest after a quiet spell; the next tone opens another
    failed,     // no device to be had: tones go unheard
    ending,     // the end is asked for: the thread closes its device and quits SDL's audio
    done,       // the device's thread is through; tones go unheard
    abandoned,  // the end gave the thread up: silence, and nothing more of SDL's
};

enum class DeviceEvent {
    started,         // SDL's audio has started
    startFailed,     // SDL is missing or broken, or its audio does not start
    opened,          // the device opened
    openFailed,      // no device opened
    toneAsked,       // the program asks for a tone
    deviceLost,      // the open device has stopped (unplugged, its server gone)
    quietSpellOver,  // nothing has sounded for a rest's while
    endAsked,        // the program is ending
    threadThrough,   // the device's thread has closed everything and quit SDL's audio
    gaveUp,          // the end waits no longer for the thread
};

// What the one who brought the event about does next, under the state's lock.
enum DeviceAction : unsigned {
    noAction = 0,
    keepTone = 1U << 0,      // kept until the device opens
    playTone = 1U << 1,      // handed to the open device's renderer
    startPlaying = 1U << 2,  // the opened device takes the kept tones and is started
    dropTones = 1U << 3,     // the kept tones go unheard
    restDevice = 1U << 4,    // the device goes to a thread of its own that closes it
    wakeWaits = 1U << 5,     // every wait on the state looks at it again
};

struct DeviceTransition {
    DeviceState next;
    unsigned actions = noAction;  // DeviceActions or-ed

    bool operator==(const DeviceTransition&) const = default;
};

// An event that cannot happen in a state (a device opened while SDL still
// starts) leaves it as it is and does nothing.
DeviceTransition deviceTransition(DeviceState state, DeviceEvent event);

// Whether the audio callback of the device that is current renders the
// tones in this state; any other renders silence.
bool deviceRenders(DeviceState state);

// Names for messages: "open", "toneAsked", "keepTone | wakeWaits".
std::string deviceStateName(DeviceState state);
std::string deviceEventName(DeviceEvent event);
std::string deviceActionNames(unsigned actions);

}  // namespace twentyone::platform
