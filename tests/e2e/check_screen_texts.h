// What the console check screen shows, row by row where a test needs it,
// and the wait for it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pty_terminal.h"

namespace twentyone::e2e {

inline constexpr std::string_view promptText = "Press any key.";
inline const std::string frameTopRow =
    "  ╔══════════════════════════════════════════════════════════════════════════╗";
inline const std::string titleRow =
    "  ║               Twentyonecoachkit 3.2d  ─  the console check               ║";
inline const std::string blinkingRow = "     Blinking yellow on red  and bright white on blue";
constexpr int promptRow = 21;
constexpr int keyRow = 22;

inline ::testing::AssertionResult showsCheckScreen(PtyTerminal& terminal) {
    if (terminal.waitForText(promptText)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no console check screen; the terminal shows:\n"
                                         << terminal.screenText();
}

inline Launch launchWith(std::vector<std::string> arguments) {
    Launch launch;
    launch.arguments = std::move(arguments);
    return launch;
}

}  // namespace twentyone::e2e
