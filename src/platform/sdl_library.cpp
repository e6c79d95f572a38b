#include "platform/sdl_library.h"

#include <alsa/asoundlib.h>

#include "platform/shared_library.h"

namespace twentyone::platform {
namespace {

void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::optional<SdlLibrary> loadSdlLibrary() {
    const std::optional<SharedLibrary> library = SharedLibrary::open({"libSDL2-2.0.so.0", "libSDL2.so"});
    if (!library) return std::nullopt;
    SdlLibrary sdl;
    const bool complete = library->find(sdl.setHint, "SDL_SetHint") &&
                          library->find(sdl.logSetOutputFunction, "SDL_LogSetOutputFunction") &&
                          library->find(sdl.initSubSystem, "SDL_InitSubSystem") &&
                          library->find(sdl.quitSubSystem, "SDL_QuitSubSystem") &&
                          library->find(sdl.openAudioDevice, "SDL_OpenAudioDevice") &&
                          library->find(sdl.pauseAudioDevice, "SDL_PauseAudioDevice") &&
                          library->find(sdl.closeAudioDevice, "SDL_CloseAudioDevice") &&
                          library->find(sdl.getAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
    if (!complete) return std::nullopt;
    return sdl;
}

void silenceAlsaErrors() {
    const std::optional<SharedLibrary> alsa = SharedLibrary::open({"libasound.so.2"});
    decltype(&snd_lib_error_set_handler) setHandler = nullptr;
    if (alsa && alsa->find(setHandler, "snd_lib_error_set_handler")) setHandler(discardAlsaError);
}

}  // namespace twentyone::platform
