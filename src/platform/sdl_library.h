// The few functions of SDL2 that the speaker and the window call, found in the library when
// the speaker first needs it (shared_library.h): the program links neither
// SDL2 nor what SDL2 pulls in (the sound servers' and ALSA's libraries), and
// takes only the types and constants from SDL's headers.
#pragma once

#include <SDL.h>

#include <optional>

// SDL_syswm.h's, which brings Xlib's header with it: only the watch over the
// window's display includes that.
struct SDL_SysWMinfo;

namespace twentyone::platform {

struct SdlLibrary {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_LogSetOutputFunction) logSetOutputFunction = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
    decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus = nullptr;
    // The window's.
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) getCurrentVideoDriver = nullptr;
    decltype(&SDL_GetDisplayUsableBounds) getDisplayUsableBounds = nullptr;
    decltype(&SDL_CreateWindow) createWindow = nullptr;
    decltype(&SDL_DestroyWindow) destroyWindow = nullptr;
    decltype(&SDL_SetWindowMinimumSize) setWindowMinimumSize = nullptr;
    decltype(&SDL_GetWindowSurface) getWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurface) updateWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurfaceRects) updateWindowSurfaceRects = nullptr;
    decltype(&SDL_CreateRGBSurfaceWithFormatFrom) createRgbSurfaceWithFormatFrom = nullptr;
    decltype(&SDL_FreeSurface) freeSurface = nullptr;
    decltype(&SDL_UpperBlitScaled) blitScaled = nullptr;  // SDL_BlitScaled
    decltype(&SDL_FillRect) fillRect = nullptr;
    decltype(&SDL_MapRGB) mapRgb = nullptr;
    decltype(&SDL_StartTextInput) startTextInput = nullptr;
    decltype(&SDL_PollEvent) pollEvent = nullptr;
    decltype(&SDL_WaitEventTimeout) waitEventTimeout = nullptr;
    decltype(&SDL_PushEvent) pushEvent = nullptr;
    decltype(&SDL_EventState) eventState = nullptr;
    SDL_bool (*getWindowWmInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;  // SDL_GetWindowWMInfo
};

// SDL2 as "libSDL2-2.0.so.0", else "libSDL2.so"; nothing when neither loads
// or one of the functions is missing, which the speaker takes as no device.
std::optional<SdlLibrary> loadSdlLibrary();

// SDL logs on stderr, the program's screen: its log goes nowhere from
// before anything of SDL's starts.
void silenceSdlLog(const SdlLibrary& sdl);

// libasound reports its errors on stderr, the program's screen, whether SDL
// logs or not: its report is put out of the way before SDL opens it (SDL
// loads the same library and so finds the handler set). Nothing to do
// without libasound.
void silenceAlsaErrors();

}  // namespace twentyone::platform
