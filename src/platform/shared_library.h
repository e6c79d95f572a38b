// A host library opened when it is first needed (dlopen), not by the loader
// before main: the program starts with the few libraries its first picture
// uses, and a library that is missing or broken is one more device that is
// not there. The first of a list of names that loads is taken; functions are
// found by name.
//
// A library once open stays open until the process ends: a thread of the
// library's own, or one of ours stuck in it, may still run its code after
// its user is gone.
#pragma once

#include <initializer_list>
#include <optional>

namespace twentyone::platform {

class SharedLibrary {
public:
    // The first of the names that loads; nothing when none does.
    static std::optional<SharedLibrary> open(std::initializer_list<const char*> names);

    // Points function at the library's function of that name; false (and a
    // null function) when the library has none.
    template <typename Function>
    bool find(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* symbol(const char* name) const;

    void* handle_;
};

}  // namespace twentyone::platform
