// What a tap means on the screens that name their keys: the menu's sections
// and boxes, the choice's boxes and F-keys, the warning's answers; and
// nothing where no key is named.
#include "platform/web/tap_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_devices.h"
#include "rules/choice.h"
#include "screens/choice_area.h"
#include "screens/main_menu.h"

namespace twentyone::platform {
namespace {

struct Place {
    int row = 0;
    int column = 0;
};

// Where the text first begins on the screen, with an offset in columns.
Place placeOf(const Screen& screen, const std::string& text, int offset = 0) {
    for (int row = 1; row <= screenRows; ++row) {
        std::string line;
        for (int column = 1; column <= screenColumns; ++column)
            line += static_cast<char>(screen.cell(row, column).code);
        if (const auto at = line.find(text); at != std::string::npos)
            return {row, static_cast<int>(at) + 1 + offset};
    }
    ADD_FAILURE() << "no \"" << text << "\" on the screen";
    return {1, 1};
}

char keyAt(const TapKeys& keys, Place place) {
    return keys[static_cast<std::size_t>((place.row - 1) * screenColumns + place.column - 1)];
}

struct Tap {
    const char* near;
    int rowOffset;
    int columnOffset;
    char key;
};

TEST(TapKeys, TheMenusSectionsAndBoxesAreTheirKeys) {
    testing::TestConsole menu;
    drawMainMenu(menu.console);
    showMenuSwitches(menu.console, true, false);
    const TapKeys keys = tapKeysOf(menu.console.screen());
    const Tap taps[] = {
        {"Press P to Play.", 0, 3, 'P'},
        {"Play", 0, 1, 'P'},
        {"with a Bankroll", 0, 5, 'P'},
        {"Warning is ON", 0, 2, 'W'},
        {"Press W to Change.", 1, 0, 'W'},
        {"Help is OFF", 0, 0, 'H'},
        {"More...", 0, 0, 'M'},
        {"Press Q to Quit.", 2, 10, 'Q'},
        {"Rules of Play", 0, 2, 0},
        {"Cards come", 0, 0, 0},
    };
    for (const Tap& tap : taps) {
        const Place place = placeOf(menu.console.screen(), tap.near, tap.columnOffset);
        EXPECT_EQ(keyAt(keys, {place.row + tap.rowOffset, place.column}), tap.key) << tap.near;
    }
}

TEST(TapKeys, TheChoicesBoxesAndFunctionKeys) {
    testing::TestConsole help;
    drawChoiceArea(help.console, Choice::hit, false);
    const TapKeys keys = tapKeysOf(help.console.screen());
    const Tap taps[] = {
        {"Hit", 0, 1, 'H'},    {"Hit", -1, 0, 'H'},    {"Stand", 1, 2, 'S'},
        {"F1= View", 0, 6, 1}, {"F2= View", 0, 25, 2}, {"F3= Show", 0, 0, 3},
    };
    for (const Tap& tap : taps) {
        const Place place = placeOf(help.console.screen(), tap.near, tap.columnOffset);
        EXPECT_EQ(keyAt(keys, {place.row + tap.rowOffset, place.column}), tap.key) << tap.near;
    }
}

TEST(TapKeys, TheAnswersOfAQuestionAndEscapeAreTheirKeys) {
    for (const char* answers : {"(Y/n)", "(y/N)"}) {
        testing::TestConsole question;
        printAt(question.console, 20, 5,
                std::string("Would you like to change ") + answers + "?   Press Esc. to Cancel.");
        const Screen& screen = question.console.screen();
        const TapKeys keys = tapKeysOf(screen);
        EXPECT_EQ(keyAt(keys, placeOf(screen, answers, 1)), 'Y') << answers;
        EXPECT_EQ(keyAt(keys, placeOf(screen, answers, 3)), 'N') << answers;
        EXPECT_EQ(keyAt(keys, placeOf(screen, "Would")), 0) << answers;
        EXPECT_EQ(keyAt(keys, placeOf(screen, "Cancel.", 2)), tapEscape) << answers;
    }
}

}  // namespace
}  // namespace twentyone::platform
