#include "platform/window/sdl_window.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/console.h"
#include "console/product.h"
#include "platform/screen_text.h"
#include "platform/text_mode_picture.h"
#include "platform/utf8_locale.h"
#include "platform/window/sdl_keys.h"

namespace twentyone::platform {
namespace {

// The exit code of a window closed: that of a terminal that went away.
constexpr int closedWindowCode = exitCodeOf(SIGHUP);

// The window's own event, which wakes its wait from the signal pipe's or
// the printer's watcher; its code says which, its data the signal or the
// printer's wait.
constexpr std::uint32_t wakeEvent = SDL_USEREVENT;
enum WakeCode : Sint32 { signalArrived = 1, printerReady = 2 };

// SDL falls back on drivers that show nothing when it finds no display;
// those are taken only when SDL_VIDEODRIVER asks for them by name.
bool showsNothing(const char* driver) {
    if (driver == nullptr) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || asked != name;
}

// What the video drivers that find no display print on stderr (a line of
// libwayland's) is put aside while SDL looks: the program says it once, in
// its own words. Nothing else runs meanwhile.
class StderrSilenced {
public:
    StderrSilenced() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~StderrSilenced() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_;
};

}  // namespace

SdlWindow::SdlWindow(Clock& clock) : clock_(clock), keyDecoder_(windowKeyDecoder()) {
    std::optional<SdlLibrary> sdl = loadSdlLibrary();
    if (!sdl)
        throw TerminalError(
            "cannot open a window: SDL2 (libSDL2-2.0.so.0) is not installed; install the Debian "
            "package libsdl2-2.0-0");
    sdl_ = *sdl;
    // Our own signal pipe ends the waits; SDL's handlers would turn Ctrl-C
    // into a closed window.
    sdl_.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceSdlLog(sdl_);
    bool started = false;
    {
        const StderrSilenced quiet;
        started = sdl_.initSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started)
        throw TerminalError(std::string("cannot open a window: no display (") + sdl_.getError() + ")");
    if (showsNothing(sdl_.getCurrentVideoDriver())) {
        sdl_.quitSubSystem(SDL_INIT_VIDEO);
        throw TerminalError(
            "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none that opens)");
    }
    // On X11 the window's surface is the display's own image (XShm), not a
    // GL texture: a software GL's threads would wake at every blink. Other
    // drivers have only the texture.
    if (std::strcmp(sdl_.getCurrentVideoDriver(), "x11") == 0)
        sdl_.setHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    try {
        openWindow();
    } catch (...) {
        restore();
        sdl_.quitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    signalWatch_.emplace(signals_.readFd(), POLLIN, [this](short) {
        for (int signal = signals_.take(); signal != 0; signal = signals_.take())
            pushWake(signalArrived, signal);
        return true;
    });
}

// SDL's queue takes events from any thread.
void SdlWindow::pushWake(int code, int value) {
    SDL_Event event{};
    event.type = wakeEvent;
    event.user.code = code;
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
    sdl_.pushEvent(&event);
}

// A window destroyed by another client is left as it is, with SDL's video:
// closing the display would read the errors of the wake-ups that SDL's
// second connection sent to the window gone, which Xlib reports by ending
// the process.
SdlWindow::~SdlWindow() {
    signalWatch_.reset();
    restore();
    if (!destroyed_) sdl_.quitSubSystem(SDL_INIT_VIDEO);
}

// As large as the display's usable area takes a whole multiple of the
// picture, within the largest window SDL makes; the window may be made
// larger or smaller than that, never smaller than the picture itself.
void SdlWindow::openWindow() {
    SDL_Rect usable{0, 0, pictureWidth, pictureHeight};
    if (sdl_.getDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, pictureWidth, pictureHeight};
    const int scale = openingScale(usable.w, usable.h);
    window_ = sdl_.createWindow(productName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                pictureWidth * scale, pictureHeight * scale, SDL_WINDOW_RESIZABLE);
    // frame_'s pixels never move: the surface stands on them, and SDL only
    // reads them (the source of its blits).
    auto& pixels = const_cast<TextModePixels&>(frame_.picture()).pixels;
    if (window_ != nullptr)
        picture_ = sdl_.createRgbSurfaceWithFormatFrom(pixels.data(), pictureWidth, pictureHeight, 32,
                                                       pictureWidth * static_cast<int>(sizeof(std::uint32_t)),
                                                       SDL_PIXELFORMAT_RGB888);
    if (picture_ == nullptr) throw TerminalError(std::string("cannot open a window: ") + sdl_.getError());
    if (sdl_.getWindowSurface(window_) == nullptr)
        throw TerminalError(std::string("cannot open a window: ") + sdl_.getError());
    displayWatch_.emplace(sdl_, window_, [this] { destroyed_ = true; });
    sdl_.setWindowMinimumSize(window_, pictureWidth, pictureHeight);
    sdl_.startTextInput();
    layOut();
}

// The signals' watch goes first: its thread's wake-up, sent to the window
// through SDL's second connection to the display, must not arrive after the
// window is gone (Xlib would end the process over the error).
void SdlWindow::restore(const Screen* leaveText) {
    if (restored_) return;
    restored_ = true;
    signalWatch_.reset();
    if (picture_ != nullptr) sdl_.freeSurface(std::exchange(picture_, nullptr));
    if (window_ != nullptr && !destroyed_) sdl_.destroyWindow(std::exchange(window_, nullptr));
    if (leaveText != nullptr) std::fputs(screenText(*leaveText, localeIsUtf8()).c_str(), stdout);
}

void SdlWindow::show(const Screen& screen) {
    model_ = screen;
    takeEvents();
    present();
}

Text SdlWindow::readKey() {
    takeEvents();
    return keys_.take();
}

void SdlWindow::waitForKey(double deadline) { wait(deadline, true); }

void SdlWindow::sleepUntil(double deadline) { wait(deadline, false); }

// The one place where the window waits, as the terminal's wait: what has
// come is taken, then the picture is brought up to date, then the queue is
// slept in until the deadline or the next change of the blinking.
void SdlWindow::wait(double deadline, bool untilKey) {
    for (;;) {
        takeEvents();
        if ((untilKey && !keys_.empty()) || clock_.monotonicSeconds() >= deadline) return;
        present();
        waitForEvent(deadline);
    }
}

// Beside the printer's device or connection, watched on a thread that
// puts an event in the queue once it is ready; a key typed meanwhile does
// not end the wait.
bool SdlWindow::waitForPrinter(int fd, short events, int timeoutMs) {
    const double deadline = clock_.monotonicSeconds() + timeoutMs / 1000.0;
    const int thisWait = ++printerWaits_;
    printerReady_ = false;
    std::optional<ReadyWatch> watch;
    if (fd >= 0) {
        watch.emplace(fd, events, [this, thisWait](short) {
            pushWake(printerReady, thisWait);
            return false;
        });
    }
    for (;;) {
        takeEvents();
        present();
        if (printerReady_) return true;
        if (clock_.monotonicSeconds() >= deadline) return false;
        waitForEvent(deadline);
    }
}

// Sleeps in SDL's queue until an event or wakeAt, whichever is first, or
// the next change of the blinking; the event found is handled.
bool SdlWindow::waitForEvent(double wakeAt) {
    const double now = clock_.monotonicSeconds();
    if (anyBlinking(model_)) wakeAt = std::min(wakeAt, nextBlinkChangeAfter(now));
    SDL_Event event{};
    int found = 0;
    if (wakeAt >= forever) {
        found = sdl_.waitEventTimeout(&event, -1);
    } else {
        const double ms = std::ceil(std::max(0.0, wakeAt - now) * 1000.0);
        found = sdl_.waitEventTimeout(&event, static_cast<int>(std::min(ms, 3600.0 * 1000.0)));
    }
    if (found != 0) handle(event);
    return found != 0;
}

void SdlWindow::takeEvents() {
    SDL_Event event{};
    while (!destroyed_ && sdl_.pollEvent(&event) != 0) handle(event);
    if (destroyed_) endDestroyedWindow();
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw ProgramExit{closedWindowCode};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramExit{closedWindowCode};
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layOut();
            presentNeeded_ = true;
            break;
        case SDL_KEYDOWN:
            feedKeys(terminalBytesOf(event.key.keysym.sym, event.key.keysym.mod));
            break;
        case SDL_TEXTINPUT:
            feedKeys(event.text.text);
            break;
        case SDL_SYSWMEVENT:
            if (displayWatch_ && displayWatch_->destroysTheWindow(event)) destroyed_ = true;
            break;
        default:
            if (event.type != wakeEvent) break;
            const auto value = static_cast<int>(reinterpret_cast<std::intptr_t>(event.user.data1));
            if (event.user.code == signalArrived) handleSignal(value);
            if (event.user.code == printerReady && value == printerWaits_) printerReady_ = true;
            break;
    }
}

// As a terminal that goes away, with the one line that says why.
void SdlWindow::endDestroyedWindow() {
    std::fputs("twentyone: the window was destroyed by another program\n", stderr);
    throw ProgramExit{closedWindowCode};
}

// A stop and a continue are the terminal's (the window stays as it is);
// the signals that end the program end it with their code.
void SdlWindow::handleSignal(int signal) {
    switch (signal) {
        case SIGWINCH:
        case SIGCONT:
            break;
        case SIGTSTP:
            if (SignalPipe::stopWanted()) SignalPipe::suspendProcess();
            break;
        default:
            throw ProgramExit{exitCodeOf(signal)};
    }
}

void SdlWindow::feedKeys(const std::string& bytes) {
    if (bytes.empty()) return;
    const double now = clock_.monotonicSeconds();
    keys_.add(keysOfEvent(keyDecoder_, bytes, now), now);
}

// The picture's place in the window as it is now; the whole window is
// drawn again.
void SdlWindow::layOut() {
    SDL_Surface* surface = window_ != nullptr ? sdl_.getWindowSurface(window_) : nullptr;
    layout_ = surface != nullptr ? pictureLayout(surface->w, surface->h)
                                 : pictureLayout(pictureWidth, pictureHeight);
    presentNeeded_ = true;
}

// Paints the changed cells and sends their rectangles, scaled, to the
// display; the whole window (the border, then the picture) only when the
// window asks for it (shown, resized, uncovered) or the border changes.
void SdlWindow::present() {
    if (picture_ == nullptr) return;
    if (model_.borderColour() != shownBorder_) presentNeeded_ = true;
    const auto& changed = frame_.update(model_, clock_.monotonicSeconds());
    if (changed.empty() && !presentNeeded_) return;
    // The window's surface is SDL's to remake after a resize: asked for anew.
    SDL_Surface* surface = sdl_.getWindowSurface(window_);
    if (surface == nullptr) return;
    if (presentNeeded_) {
        drawWhole(surface);
    } else {
        drawChanged(surface, changed);
    }
}

void SdlWindow::drawWhole(SDL_Surface* surface) {
    presentNeeded_ = false;
    shownBorder_ = model_.borderColour();
    const std::uint32_t border = pcColourRgb(shownBorder_);
    sdl_.fillRect(surface, nullptr,
                  sdl_.mapRgb(surface->format, static_cast<Uint8>(border >> 16),
                              static_cast<Uint8>(border >> 8), static_cast<Uint8>(border)));
    SDL_Rect target{layout_.picture.x, layout_.picture.y, layout_.picture.width, layout_.picture.height};
    sdl_.blitScaled(picture_, nullptr, surface, &target);
    sdl_.updateWindowSurface(window_);
}

void SdlWindow::drawChanged(SDL_Surface* surface, const std::vector<PixelRect>& changed) {
    const int scale = layout_.scale;
    std::vector<SDL_Rect> sent;
    for (const PixelRect& rect : changed) {
        SDL_Rect source{rect.x, rect.y, rect.width, rect.height};
        SDL_Rect target{layout_.picture.x + rect.x * scale, layout_.picture.y + rect.y * scale,
                        rect.width * scale, rect.height * scale};
        sdl_.blitScaled(picture_, &source, surface, &target);
        sent.push_back(target);  // the blit clips target to the window
    }
    sdl_.updateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

}  // namespace twentyone::platform
