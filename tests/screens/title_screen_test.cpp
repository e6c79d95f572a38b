#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_devices.h"
#include "screens/product_texts.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::ScriptEnded;
using testing::TestConsole;

struct TitleScreenTest : ::testing::Test {
    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    static constexpr float pauseSeconds = 0.25F;
    TestConsole t;
};

TEST_F(TitleScreenTest, MarksPanelShadowCardsAndPromptRowByRow) {
    t.console.setColour(7, 0, 5);  // a border left by something before
    t.terminal.type("x");
    showTitle(t.console, pauseSeconds);
    const std::string blank(80, ' ');
    const std::vector<std::string> rows = {
        blank,
        "◘                       ◘                             ◘                        ◘",
        blank,
        "         ◘                             ◘                             ◘          ",
        blank,
        "                   ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒                      ",
        "◘                  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒██                   ◘",
        "                   ▒▒▒                                 ▒▒▒██                    ",
        "         ◘         ▒▒▒   Twentyonecoachkit, Ver 3.2d   ▒▒▒██         ◘          ",
        "                   ▒▒▒" + std::string(product::makerLine) + "▒▒▒██                    ",
        "                   ▒▒▒                                 ▒▒▒██                    ",
        "◘                  ▒▒▒          Ace██   Jack█          ▒▒▒██                   ◘",
        "                   ▒▒▒          ██♦██   ██♠██          ▒▒▒██                    ",
        "         ◘         ▒▒▒          ██Ace   █Jack          ▒▒▒██         ◘          ",
        "                   ▒▒▒                                 ▒▒▒██                    ",
        "                   ▒▒▒    Press Any Key to Continue    ▒▒▒██                    ",
        "◘                  ▒▒▒                                 ▒▒▒██                   ◘",
        "                   ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒██                    ",
        "         ◘         ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒██         ◘          ",
        "                     ███████████████████████████████████████                    ",
        blank,
        "◘                       ◘                             ◘                        ◘",
        blank,
        "         ◘                             ◘                             ◘          ",
        blank,
    };
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(screen(), row), rows[row - 1]) << "row " << row;
    EXPECT_EQ(screen().borderColour(), 0);
}

TEST_F(TitleScreenTest, ColoursOfMarksPanelCardsAndPrompt) {
    t.terminal.type("x");
    showTitle(t.console, pauseSeconds);
    struct Case {
        const char* what;
        int row, column, foreground, background;
    };
    const Case cases[] = {
        {"blue screen", 1, 1, 3, 1},
        {"blue beside the panel's top row", 6, 59, 3, 1},
        {"blue left of the shadow's bottom row", 20, 21, 3, 1},
        {"mark, top left", 2, 1, 13, 0},
        {"mark, bottom row", 24, 70, 13, 0},
        {"mark beside the panel", 17, 80, 13, 0},
        {"panel edge", 6, 20, 12, 0},
        {"panel inside, black", 11, 23, 12, 0},
        {"title line", 9, 26, 12, 0},
        {"maker line", 10, 23, 12, 0},
        {"right shadow", 19, 60, 12, 0},
        {"bottom shadow", 20, 60, 12, 0},
        {"Ace, red on the face", 12, 33, 4, 7},
        {"diamond", 13, 35, 4, 7},
        {"face of the ace", 12, 36, 7, 7},
        {"Jack, black on the face", 14, 45, 0, 7},
        {"spade", 13, 43, 0, 7},
        {"prompt, first letter", 16, 27, 3, 0},
        {"prompt, last letter", 16, 51, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.row, c.column), Attribute::of(c.foreground, c.background)) << c.what;
}

// Each card after a pause and the click; one more pause, the tone, then the
// wait, which any key ends with the reject tone.
TEST_F(TitleScreenTest, PausesClicksToneAndTheKeyWait) {
    const double start = t.clock.now;
    t.terminal.type("q", start + 3);
    showTitle(t.console, pauseSeconds);
    struct Expected {
        int frequencyHz;
        double startSeconds;
        double durationTicks;
    };
    const Expected expected[] = {{100, 0.25, 0.3}, {100, 0.5, 0.3}, {600, 0.75, 0.75}, {200, 3, 0.75}};
    ASSERT_EQ(t.speaker.tones.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& tone = t.speaker.tones[i];
        EXPECT_EQ(tone.frequencyHz, expected[i].frequencyHz) << "tone " << i;
        EXPECT_NEAR(tone.startSeconds - start, expected[i].startSeconds, 1e-9) << "tone " << i;
        EXPECT_NEAR(tone.durationSeconds, expected[i].durationTicks / 18.2, 1e-9) << "tone " << i;
    }
    EXPECT_EQ(t.console.readKey(), "") << "the key was taken";
}

// The title takes no mode: it waits for a key in the automatic mode too.
TEST_F(TitleScreenTest, WaitsForAKeyInTheAutomaticModeToo) {
    EXPECT_THROW(showTitle(t.console, pauseSeconds), ScriptEnded);
    EXPECT_EQ(cellsText(screen(), 16, 27, 25), "Press Any Key to Continue");
}

}  // namespace
}  // namespace twentyone
