#include "platform/terminal/terminal_type.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace twentyone::platform {

namespace {

// No terminfo file can have a longer name than a file may have.
constexpr std::size_t longestTypeName = NAME_MAX;

bool isResourceShortage(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

bool termIsSet() {
    const char* type = std::getenv("TERM");
    return type != nullptr && *type != '\0';
}

// The shortage behind a failure, when there is one: curses goes on to look
// in further places after the one that failed, so its errno may tell only
// of the last place, and a descriptor is tried again here.
int shortageBehind(int error) {
    if (isResourceShortage(error)) return error;
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int probeError = errno;
    if (probe >= 0) {
        ::close(probe);
        return 0;
    }
    return isResourceShortage(probeError) ? probeError : 0;
}

std::string shortageMessage(int error) {
    return std::string("cannot start the terminal: ") + std::strerror(error);
}

bool hasString(const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::string terminfoString(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    return value;
}

std::string startUpFailure(int error) {
    if (const int shortage = shortageBehind(error); shortage != 0) return shortageMessage(shortage);
    return "cannot start the terminal: curses gave no reason";
}

std::string terminalTypeProblem() {
    // curses refuses such a name before it looks for it, as if no
    // descriptions were installed at all.
    if (const char* type = std::getenv("TERM"); type != nullptr && std::strlen(type) > longestTypeName) {
        return "TERM is " + std::to_string(std::strlen(type)) +
               " characters long, too long to be a terminal type; set it to the type of this terminal";
    }
    int status = 0;
    errno = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        const int error = errno;
        if (!termIsSet()) return "TERM is not set; set it to the type of this terminal";
        if (const int shortage = shortageBehind(error); shortage != 0) return shortageMessage(shortage);
        // -1: not a description is there to look in, whatever the type.
        if (status == -1) return "no terminal descriptions (terminfo) are installed on this system";
        return "the terminal type \"" + std::string(std::getenv("TERM")) +
               "\" is unknown; set TERM to the type of this terminal";
    }
    const bool canDraw = hasString("cup") && hasString("clear");
    const std::string type = termname();
    del_curterm(cur_term);
    if (canDraw) return "";
    return "the terminal type \"" + type +
           "\" cannot move the cursor or clear the screen; set TERM to the type of this terminal";
}

}  // namespace twentyone::platform
