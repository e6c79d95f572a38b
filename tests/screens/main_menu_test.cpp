#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_menu_rows.h"
#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::TestConsole;
using namespace testing::menu;

// The menu drawn on a console of its own, with the switches as the run
// starts them: warnings on, help off.
struct MainMenuTest : ::testing::Test {
    MainMenuTest() {
        drawMainMenu(t.console);
        showMenuSwitches(t.console, true, false);
    }
    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    TestConsole t;
};

TEST_F(MainMenuTest, TheMenuRowByRow) {
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(screen(), row), menuRows[row - 1]) << "row " << row;
    EXPECT_TRUE(t.speaker.tones.empty());
}

TEST_F(MainMenuTest, ColoursOfFrameBoxesPromptsLettersPanelAndSwitches) {
    struct Case {
        const char* what;
        int row, column, foreground, background;
    };
    const Case cases[] = {
        {"blue row 1", 1, 1, 3, 1},
        {"blue column 1", 12, 1, 3, 1},
        {"blue columns 79-80", 12, 79, 3, 1},
        {"blue row 25", 25, 80, 3, 1},
        {"frame corner", 2, 2, 3, 4},
        {"frame bottom corner", 24, 78, 3, 4},
        {"frame text", 4, 21, 3, 4},
        {"frame blank", 8, 3, 3, 4},
        {"divider", 12, 52, 3, 4},
        {"right edge", 12, 78, 3, 4},
        {"Play box", 3, 5, 1, 3},
        {"Quit box corner", 23, 15, 1, 3},
        {"More box word", 18, 9, 1, 3},
        {"prompt", 3, 21, 7, 4},
        {"prompt's end", 17, 49, 7, 4},
        {"key letter P", 3, 27, 15, 4},
        {"key letter M", 17, 27, 15, 4},
        {"key letter Q", 21, 27, 15, 4},
        {"blinking P of Play", 4, 8, 31, 3},
        {"W of Warning", 8, 7, 15, 3},
        {"H of Help", 13, 8, 15, 3},
        {"M of More", 18, 7, 15, 3},
        {"Q of Quit", 22, 8, 15, 3},
        {"panel title, black on green", 3, 53, 0, 2},
        {"panel title's end", 3, 77, 0, 2},
        {"panel text, blue on green", 5, 54, 1, 2},
        {"panel blank row", 4, 60, 1, 2},
        {"panel bottom row", 23, 77, 1, 2},
        {"Warning label", 10, 5, 7, 4},
        {"Warning state", 10, 16, 14, 4},
        {"Warning state's blank", 10, 18, 14, 4},
        {"Help label", 15, 5, 7, 4},
        {"Help state", 15, 13, 14, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.row, c.column), Attribute::of(c.foreground, c.background)) << c.what;
    EXPECT_TRUE(at(4, 8).blinks());
    EXPECT_FALSE(at(8, 7).blinks());
}

TEST_F(MainMenuTest, TheStateOnCoversTheLastLetterOfOff) {
    showMenuSwitches(t.console, false, true);
    EXPECT_EQ(cellsText(screen(), 10, 1, 21), " ║  Warning is OFF  m");
    EXPECT_EQ(cellsText(screen(), 15, 1, 21), " ║  Help is ON      t");
    showMenuSwitches(t.console, true, false);
    EXPECT_EQ(cellsText(screen(), 10, 1, 21), " ║  Warning is ON   m");
    EXPECT_EQ(cellsText(screen(), 15, 1, 21), " ║  Help is OFF     t");
}

}  // namespace
}  // namespace twentyone
