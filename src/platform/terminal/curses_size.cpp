#include "platform/terminal/curses_size.h"

#include <cstdlib>

namespace twentyone::platform {

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return value;
}

void restoreVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

CursesSize::CursesSize() : lines_(variable("LINES")), columns_(variable("COLUMNS")) {}

CursesSize::~CursesSize() {
    restoreVariable("LINES", lines_);
    restoreVariable("COLUMNS", columns_);
}

void CursesSize::set(int rows, int columns) const {
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
}

}  // namespace twentyone::platform
