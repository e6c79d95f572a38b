// What the title screen and the main menu show where a test needs it, the
// waits for them, and the launches that the tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pty_terminal.h"

namespace twentyone::e2e {

// The title, drawn last before its key wait: the prompt inside the panel.
inline const std::string titlePromptRow = "                   ▒▒▒    Press Any Key to Continue    ▒▒▒██";
inline const std::string titleMarksRow =
    "◘                       ◘                             ◘                        ◘";
inline const std::string titleNameRow =
    "         ◘         ▒▒▒   Twentyonecoachkit, Ver 3.2d   ▒▒▒██         ◘";
constexpr int titlePromptRowNumber = 16;

// The main menu's frame, with its Quit box as the last one drawn.
inline const std::string menuTopRow =
    " ╔═════════════════════════════════════════════════╦═════════════════════════╗";
inline const std::string menuBottomRow =
    " ╚═════════════════════════════════════════════════╩═════════════════════════╝";
inline constexpr std::string_view menuQuitBox = "║  ║  Quit   ║     Exit Program";
// The Play box's P, the menu's one blinking letter.
constexpr int blinkingPRow = 4;
constexpr int blinkingPColumn = 8;
constexpr int warningStateRow = 10;
constexpr int helpStateRow = 15;

inline constexpr std::string_view brokeEvenText = "You broke even. You're no fun.";

inline ::testing::AssertionResult showsTitle(PtyTerminal& terminal) {
    if (terminal.waitUntil([&] { return terminal.row(titlePromptRowNumber) == titlePromptRow; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no title screen; the terminal shows:\n" << terminal.screenText();
}

// The whole menu: the terminal's update runs from the top row down, so the
// frame's bottom row comes last.
inline bool menuIsShown(const PtyTerminal& terminal) {
    return terminal.row(2) == menuTopRow && terminal.row(22).find(menuQuitBox) != std::string::npos &&
           terminal.row(24) == menuBottomRow;
}

inline ::testing::AssertionResult showsMenu(PtyTerminal& terminal) {
    if (terminal.waitUntil([&] { return menuIsShown(terminal); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no main menu; the terminal shows:\n" << terminal.screenText();
}

// The title's key, then the main menu.
inline ::testing::AssertionResult reachMenu(PtyTerminal& terminal) {
    if (const auto title = showsTitle(terminal); !title) return title;
    terminal.send("x");
    return showsMenu(terminal);
}

inline Launch launchWith(std::vector<std::string> arguments) {
    Launch launch;
    launch.arguments = std::move(arguments);
    return launch;
}

// The time of day frozen at 10:07:05, the monotonic clock left running: the
// first hand's seed is 705.
inline Launch atFiveSecondsPastSevenMinutes(std::vector<std::string> arguments = {}) {
    Launch launch = launchWith(std::move(arguments));
    launch.wrapper = {"faketime", "-f", "2026-12-20 10:07:05"};
    launch.setEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    return launch;
}

// Every program of a table of cases started at once: each spends most of a
// second in the title's pauses, and they may as well spend it side by side.
inline std::vector<std::unique_ptr<PtyTerminal>> startAll(const std::vector<Launch>& launches) {
    std::vector<std::unique_ptr<PtyTerminal>> terminals;
    for (const Launch& launch : launches) terminals.push_back(std::make_unique<PtyTerminal>(launch));
    return terminals;
}

}  // namespace twentyone::e2e
