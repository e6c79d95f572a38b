#include "platform/web/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "console/console.h"
#include "platform/web/web_host.h"

namespace twentyone::platform {
namespace {

// The runtime's throw has no room for a context of its own: the ending is
// kept here, set once by the program's start.
std::function<void(int)>& programEnding() {
    static std::function<void(int)> ending;
    return ending;
}

[[noreturn]] void endWith(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    web_ended(exitCode);
    std::_Exit(exitCode);
}

}  // namespace

void onProgramExit(std::function<void(int exitCode)> ending) { programEnding() = std::move(ending); }

}  // namespace twentyone::platform

// The two calls of the C++ runtime that a throw makes, when nothing unwinds.
extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept {
    void* thrown = std::malloc(size);
    if (thrown == nullptr) std::abort();
    return thrown;
}

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*)(void*)) {
    using namespace twentyone::platform;
    if (*type == typeid(twentyone::ProgramExit)) {
        const int exitCode = static_cast<twentyone::ProgramExit*>(thrown)->exitCode;
        if (auto ending = std::exchange(programEnding(), nullptr)) ending(exitCode);
        endWith(exitCode);
    }
    std::fprintf(stderr, "twentyone: an error the page cannot recover from (%s)\n", type->name());
    endWith(1);
}
