// What ends the window from outside on X11: the display's connection lost
// (its server gone, or the program's client killed by another) and the
// window destroyed by another client. Xlib's own answer to either is lines
// of its own on standard error and exit(1), from inside whichever call met
// the fault. In their place a lost connection ends the program at once
// with its own line and the code of a terminal that goes away; a window
// destroyed is told to the window (its errors dropped meanwhile), which
// ends the program the same way through its one way out. Xlib is not
// linked: its hooks are found in the library that SDL has loaded.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/sdl_library.h"

namespace twentyone::platform {

class X11DisplayWatch {
public:
    // Watches the window's display when SDL drives it through X11; otherwise
    // nothing. destroyed is called from inside SDL's calls, on the thread
    // that makes them, for an error about the window, and must not end that
    // call (it cannot pass through Xlib's C): it only leaves word for the
    // window's next look at its events. The display must be closed (SDL's
    // video shut down), or never touched again, before the watch goes.
    X11DisplayWatch(const SdlLibrary& sdl, SDL_Window* window, std::function<void()> destroyed);
    ~X11DisplayWatch();
    X11DisplayWatch(const X11DisplayWatch&) = delete;
    X11DisplayWatch& operator=(const X11DisplayWatch&) = delete;

    // Whether the event (one of SDL's window-system messages) says that the
    // window has been destroyed.
    bool destroysTheWindow(const SDL_Event& event) const;

    struct Hooks;

private:
    std::unique_ptr<Hooks> hooks_;  // what Xlib's calls reach, through the display
};

}  // namespace twentyone::platform
