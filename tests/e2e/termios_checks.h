// Whether the terminal's modes are what they were before the program: the
// flags and every control character a shell relies on, each difference
// named in the failure.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <cstddef>
#include <string>

namespace twentyone::e2e {

inline std::string controlCharacterName(std::size_t index) {
    const struct {
        const char* name;
        std::size_t index;
    } names[] = {{"VINTR", VINTR},   {"VQUIT", VQUIT}, {"VERASE", VERASE},    {"VKILL", VKILL},
                 {"VEOF", VEOF},     {"VEOL", VEOL},   {"VMIN", VMIN},        {"VTIME", VTIME},
                 {"VSTART", VSTART}, {"VSTOP", VSTOP}, {"VSUSP", VSUSP},      {"VWERASE", VWERASE},
                 {"VLNEXT", VLNEXT}, {"VEOL2", VEOL2}, {"VREPRINT", VREPRINT}};
    for (const auto& entry : names) {
        if (entry.index == index) return entry.name;
    }
    return "c_cc[" + std::to_string(index) + "]";
}

inline ::testing::AssertionResult sameTermios(const termios& before, const termios& after) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const auto compare = [&](const std::string& name, unsigned long was, unsigned long is) {
        if (was == is) return;
        if (result) result = ::testing::AssertionFailure();
        result << name << " was " << std::hex << was << ", is " << is << std::dec << "; ";
    };
    compare("c_iflag", before.c_iflag, after.c_iflag);
    compare("c_oflag", before.c_oflag, after.c_oflag);
    compare("c_cflag", before.c_cflag, after.c_cflag);
    compare("c_lflag", before.c_lflag, after.c_lflag);
    for (std::size_t index = 0; index < NCCS; ++index) {
        compare(controlCharacterName(index), before.c_cc[index], after.c_cc[index]);
    }
    return result;
}

}  // namespace twentyone::e2e
