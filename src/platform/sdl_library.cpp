#include "platform/sdl_library.h"

#include <alsa/asoundlib.h>

#include "platform/shared_library.h"

namespace twentyone::platform {
namespace {

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}

void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::optional<SdlLibrary> loadSdlLibrary() {
    const std::optional<SharedLibrary> library = SharedLibrary::open({"libSDL2-2.0.so.0", "libSDL2.so"});
    if (!library) return std::nullopt;
    SdlLibrary sdl;
    const bool complete =
        library->find(sdl.setHint, "SDL_SetHint") &&
        library->find(sdl.logSetOutputFunction, "SDL_LogSetOutputFunction") &&
        library->find(sdl.initSubSystem, "SDL_InitSubSystem") &&
        library->find(sdl.quitSubSystem, "SDL_QuitSubSystem") &&
        library->find(sdl.openAudioDevice, "SDL_OpenAudioDevice") &&
        library->find(sdl.pauseAudioDevice, "SDL_PauseAudioDevice") &&
        library->find(sdl.closeAudioDevice, "SDL_CloseAudioDevice") &&
        library->find(sdl.getAudioDeviceStatus, "SDL_GetAudioDeviceStatus") &&
        library->find(sdl.getError, "SDL_GetError") &&
        library->find(sdl.getCurrentVideoDriver, "SDL_GetCurrentVideoDriver") &&
        library->find(sdl.getDisplayUsableBounds, "SDL_GetDisplayUsableBounds") &&
        library->find(sdl.createWindow, "SDL_CreateWindow") &&
        library->find(sdl.destroyWindow, "SDL_DestroyWindow") &&
        library->find(sdl.setWindowMinimumSize, "SDL_SetWindowMinimumSize") &&
        library->find(sdl.getWindowSurface, "SDL_GetWindowSurface") &&
        library->find(sdl.updateWindowSurface, "SDL_UpdateWindowSurface") &&
        library->find(sdl.updateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects") &&
        library->find(sdl.createRgbSurfaceWithFormatFrom, "SDL_CreateRGBSurfaceWithFormatFrom") &&
        library->find(sdl.freeSurface, "SDL_FreeSurface") &&
        library->find(sdl.blitScaled, "SDL_UpperBlitScaled") && library->find(sdl.fillRect, "SDL_FillRect") &&
        library->find(sdl.mapRgb, "SDL_MapRGB") && library->find(sdl.startTextInput, "SDL_StartTextInput") &&
        library->find(sdl.pollEvent, "SDL_PollEvent") &&
        library->find(sdl.waitEventTimeout, "SDL_WaitEventTimeout") &&
        library->find(sdl.pushEvent, "SDL_PushEvent") && library->find(sdl.eventState, "SDL_EventState") &&
        library->find(sdl.getWindowWmInfo, "SDL_GetWindowWMInfo");
    if (!complete) return std::nullopt;
    return sdl;
}

void silenceAlsaErrors() {
    const std::optional<SharedLibrary> alsa = SharedLibrary::open({"libasound.so.2"});
    decltype(&snd_lib_error_set_handler) setHandler = nullptr;
    if (alsa && alsa->find(setHandler, "snd_lib_error_set_handler")) setHandler(discardAlsaError);
}

void silenceSdlLog(const SdlLibrary& sdl) { sdl.logSetOutputFunction(discardSdlLog, nullptr); }

}  // namespace twentyone::platform
