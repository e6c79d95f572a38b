#include "platform/window/x11_display_watch.h"

// SDL's window-system header brings Xlib's with it (and its macros: Bool,
// Window, None): this file alone includes it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "platform/shared_library.h"
#include "platform/signals.h"

namespace twentyone::platform {
namespace {

// Xlib's hook for the errors of one code as they arrive, before its error
// handler sees them (Xlibint.h): false drops the error.
using WireToError = Bool (*)(Display*, XErrorEvent*, xError*);

// The errors that requests on a window destroyed under them meet.
constexpr int watchedErrors[] = {BadWindow, BadDrawable};

}  // namespace

struct X11DisplayWatch::Hooks {
    std::function<void()> destroyed;
    Window window = 0;
    WireToError before[std::size(watchedErrors)]{};  // the hooks the watch's replace
};

namespace {

struct Xlib {
    decltype(&XSetIOErrorHandler) setIoErrorHandler = nullptr;
    decltype(&XAddExtension) addExtension = nullptr;
    decltype(&XEHeadOfExtensionList) headOfExtensionList = nullptr;
    decltype(&XAddToExtensionList) addToExtensionList = nullptr;
    WireToError (*setWireToError)(Display*, int, WireToError) = nullptr;
};

std::optional<Xlib> loadXlib() {
    const std::optional<SharedLibrary> library = SharedLibrary::open({"libX11.so.6"});
    Xlib xlib;
    const bool complete = library && library->find(xlib.setIoErrorHandler, "XSetIOErrorHandler") &&
                          library->find(xlib.addExtension, "XAddExtension") &&
                          library->find(xlib.headOfExtensionList, "XEHeadOfExtensionList") &&
                          library->find(xlib.addToExtensionList, "XAddToExtensionList") &&
                          library->find(xlib.setWireToError, "XESetWireToError");
    if (!complete) return std::nullopt;
    return xlib;
}

// The watch's data hung on the display, as Xlib lets extensions hang
// theirs: Xlib frees the entry when the display closes, never the hooks,
// which are the watch's.
int keepHooks(XExtData*) { return 0; }

// The error hooks are given the display alone: they find the watch's hooks
// among the data hung on it (the display's first field, which Xlib's own
// macros read).
X11DisplayWatch::Hooks* hooksOf(Display* display) {
    for (XExtData* data = reinterpret_cast<_XPrivDisplay>(display)->ext_data; data != nullptr;
         data = data->next) {
        if (data->free_private == keepHooks)
            return reinterpret_cast<X11DisplayWatch::Hooks*>(data->private_data);
    }
    return nullptr;
}

// An error about the window is its destruction (whose event ends the
// program), told and dropped; any other goes on as it would without the
// watch.
Bool onWatchedError(Display* display, XErrorEvent* error, xError* wire) {
    X11DisplayWatch::Hooks* hooks = hooksOf(display);
    if (hooks == nullptr) return True;
    if (error->resourceid == hooks->window) {
        hooks->destroyed();
        return False;
    }
    for (std::size_t i = 0; i < std::size(watchedErrors); ++i) {
        if (error->error_code == watchedErrors[i] && hooks->before[i] != nullptr)
            return hooks->before[i](display, error, wire);
    }
    return True;
}

// A connection lost is the end of both of SDL's connections to the display
// (its second one carries the wake-ups of its event queue), and Xlib's
// calls on it return only into code that does not expect it: the program
// ends here, at once, as a terminal that goes away ends it, with its one
// line. Nothing of the display's is left to give back; a decision that
// the history still holds back (its file held by another run) is lost, as
// at a kill.
int endOnConnectionLost(Display*) {
    static constexpr char line[] = "twentyone: the connection to the window's display was lost\n";
    static_cast<void>(::write(STDERR_FILENO, line, sizeof line - 1));
    ::_exit(exitCodeOf(SIGHUP));
}

}  // namespace

X11DisplayWatch::X11DisplayWatch(const SdlLibrary& sdl, SDL_Window* window, std::function<void()> destroyed) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (sdl.getWindowWmInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    const std::optional<Xlib> xlib = loadXlib();
    if (!xlib) return;
    Display* display = info.info.x11.display;
    XExtCodes* codes = xlib->addExtension(display);
    auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));  // Xlib frees it
    if (codes == nullptr || data == nullptr) {
        std::free(data);
        return;
    }
    hooks_ = std::make_unique<Hooks>();
    hooks_->destroyed = std::move(destroyed);
    hooks_->window = info.info.x11.window;
    data->number = codes->extension;
    data->free_private = keepHooks;
    data->private_data = reinterpret_cast<XPointer>(hooks_.get());
    XEDataObject object{};
    object.display = display;
    xlib->addToExtensionList(xlib->headOfExtensionList(object), data);
    for (std::size_t i = 0; i < std::size(watchedErrors); ++i)
        hooks_->before[i] = xlib->setWireToError(display, watchedErrors[i], onWatchedError);
    xlib->setIoErrorHandler(endOnConnectionLost);
    // The window's destruction comes as X11's own event.
    sdl.eventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11DisplayWatch::~X11DisplayWatch() = default;

bool X11DisplayWatch::destroysTheWindow(const SDL_Event& event) const {
    if (hooks_ == nullptr || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    return message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
           message.msg.x11.event.xdestroywindow.window == hooks_->window;
}

}  // namespace twentyone::platform
