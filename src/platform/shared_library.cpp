#include "platform/shared_library.h"

#include <dlfcn.h>

namespace twentyone::platform {

std::optional<SharedLibrary> SharedLibrary::open(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Bound at once, so that a library that cannot resolve its own
        // symbols fails here rather than in the middle of a call.
        if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return SharedLibrary(handle);
    }
    return std::nullopt;
}

void* SharedLibrary::symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace twentyone::platform
