// The window: the screen model as the PC's colour text mode in an SDL2
// window (SDL loaded as the speaker loads it, sdl_library.h), instead of the
// terminal. The picture is 720 x 400 pixels (text_mode_picture.h) scaled by
// a whole number to fit, the border colour around it; only the rectangles
// of cells that changed are painted (window_frame.h), scaled into the
// window's surface and sent to the display, so a blink costs the blinking
// cells alone (no GPU renderer: its full redraw every frame, and its
// threads, would cost more at rest than the whole terminal). Keys
// come from SDL's keyboard events in their PC forms through the terminal's
// key table (sdl_keys.h).
//
// Every wait sleeps in SDL's event queue until a key, a signal, the
// deadline or the next change of the blinking. The signals come through the
// same pipe as the terminal's: a thread of the window's reads it and puts
// each signal in the queue as an event, so a signal that ends the program
// ends any wait at once. Closing the window ends the program as a terminal
// that goes away does; so does a display that dies or a window destroyed
// by another client (x11_display_watch.h), with a line that says which.
//
// SDL is started (its video) on the program's thread in the constructor,
// before the first frame and so before the speaker's thread starts SDL's
// audio; the window sets first the hint and log output that the speaker
// sets again, so that the speaker's calls change nothing the window reads.
// SDL's video is shut down in the destructor, after the speaker is gone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/devices.h"
#include "console/screen.h"
#include "platform/bell.h"
#include "platform/keys/key_buffer.h"
#include "platform/keys/key_decoder.h"
#include "platform/printer_wait.h"
#include "platform/sdl_library.h"
#include "platform/signals.h"
#include "platform/terminal_error.h"
#include "platform/window/ready_watch.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_layout.h"
#include "platform/window/x11_display_watch.h"

namespace twentyone::platform {

class SdlWindow final : public Terminal, public PrinterWait, public Bell {
public:
    // Opens the window; TerminalError (terminal_error.h) without SDL2 or
    // without a display, the message saying which.
    explicit SdlWindow(Clock& clock);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(const Screen& screen) override;
    Text readKey() override;
    void waitForKey(double deadline) override;
    void sleepUntil(double deadline) override;

    // A window has no bell: a beep without a sound device is silent.
    void ringBell() override {}
    bool waitForPrinter(int fd, short events, int timeoutMs) override;
    // Closes the window; with a screen, its text goes to standard output.
    // Safe to call more than once.
    void restore(const Screen* leaveText = nullptr);

private:
    void openWindow();
    void wait(double deadline, bool untilKey);
    bool waitForEvent(double wakeAt);
    void takeEvents();
    void handle(const SDL_Event& event);
    void handleSignal(int signal);
    [[noreturn]] void endDestroyedWindow();
    void pushWake(int code, int value);
    void feedKeys(const std::string& bytes);
    void layOut();
    void present();
    void drawWhole(SDL_Surface* surface);
    void drawChanged(SDL_Surface* surface, const std::vector<PixelRect>& changed);

    Clock& clock_;
    SignalPipe signals_;
    SdlLibrary sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* picture_ = nullptr;  // over frame_'s pixels
    bool restored_ = false;
    std::optional<ReadyWatch> signalWatch_;
    // Over the display SDL's video closes: it goes after the destructor's body.
    std::optional<X11DisplayWatch> displayWatch_;
    bool destroyed_ = false;  // by another client: nothing more is asked of the display

    Screen model_;
    WindowFrame frame_;
    PictureLayout layout_;
    int shownBorder_ = -1;
    bool presentNeeded_ = true;
    int printerWaits_ = 0;  // the printer's waits so far; an event names its own
    bool printerReady_ = false;

    KeyDecoder keyDecoder_;
    KeyBuffer keys_;
};

}  // namespace twentyone::platform
