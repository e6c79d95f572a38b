// Start-ups in bad surroundings that the program must live with: a terminal
// too small, one whose description has no size, a locale without UTF-8
// however it is named, and a printer path that cannot take the form, which
// only matters once the form prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

namespace fs = std::filesystem;

TEST(BadStartUp, AFortyByTenTerminalShowsTheMessageThenThePictureWhenLargeEnough) {
    Launch launch;
    launch.rows = 10;
    launch.columns = 40;
    PtyTerminal terminal(launch);
    EXPECT_TRUE(terminal.waitUntil([&] {
        const std::string screen = terminal.screenText();
        return screen.find("80 x 25") != std::string::npos && screen.find("40 x 10") != std::string::npos;
    })) << terminal.screenText();
    EXPECT_TRUE(terminal.onAlternateScreen());

    terminal.resize(25, 80);
    ASSERT_TRUE(showsTitle(terminal));
    EXPECT_EQ(terminal.row(2), titleMarksRow);
    terminal.send("x");
    EXPECT_TRUE(showsMenu(terminal));
}

// The desktop's usual 80 x 24: the message in whole words, one paragraph a
// row; keys typed meanwhile wait until the picture shows, then act on it.
TEST(BadStartUp, AnEightyByTwentyFourTerminalSaysWhatItNeedsAndHoldsTheKeysUntilItFits) {
    Launch launch = launchWith({"--mute"});
    launch.rows = 24;
    PtyTerminal terminal(launch);
    const std::string message[] = {
        "Twentyonecoachkit needs a terminal of at least 80 x 25; this one is 80 x 24.",
        "Make it larger to go on; keys typed meanwhile wait until then.",
        "Press Ctrl-C to leave. The window (twentyone --window) needs no terminal.",
    };
    EXPECT_TRUE(terminal.waitUntil([&] {
        return terminal.row(1) == message[0] && terminal.row(2) == message[1] &&
               terminal.row(3) == message[2];
    })) << terminal.screenText();

    terminal.send("xq");
    EXPECT_FALSE(terminal.waitForExit(std::chrono::milliseconds(700)).ended);
    EXPECT_EQ(terminal.row(1), message[0]);

    terminal.resize(25, 80);
    EXPECT_EQ(terminal.waitForExit().exitCode, 0) << terminal.screenText();
}

bool described(const std::string& type) {
    return std::system(("infocmp " + type + " >/dev/null 2>&1").c_str()) == 0;
}

// Descriptions without a size of their own (the Linux console's, PuTTY's)
// start at the size the kernel reports, the picture centred in it. The
// Linux console's is always there; the others come with ncurses-term.
TEST(BadStartUp, ATerminalTypeWithoutASizeStartsAtTheKernelsSize) {
    std::vector<std::string> types;
    for (const char* type : {"linux", "linux-16color", "putty", "putty-256color"}) {
        if (described(type)) types.emplace_back(type);
    }
    std::vector<Launch> launches(std::size(types));
    for (std::size_t i = 0; i < std::size(types); ++i) {
        launches[i] = launchWith({"--mute"});
        launches[i].setEnvironment("TERM", types[i]);
        launches[i].rows = 30;
        launches[i].columns = 100;
    }
    const auto terminals = startAll(launches);
    for (std::size_t i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(types[i]);
        PtyTerminal& terminal = *terminals[i];
        // (30 - 25) / 2 rows above, (100 - 80) / 2 columns to the left
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.row(2 + titlePromptRowNumber) == std::string(10, ' ') + titlePromptRow;
        })) << terminal.screenText();
        terminal.send("x");
        EXPECT_TRUE(terminal.waitForText("Press Q to Quit.")) << terminal.screenText();
        terminal.send("q");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0) << terminal.screenText();
        EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
    }
}

// The title's first row in the plain ASCII stand-ins.
const std::string asciiMarksRow =
    "o                       o                             o                        o";

TEST(BadStartUp, EveryLocaleWithoutUtf8GivesTheAsciiStandIns) {
    const struct {
        const char* name;
        std::pair<const char*, const char*> setting;
    } cases[] = {
        {"POSIX over a UTF-8 LANG", {"LC_ALL", "POSIX"}},
        {"a Latin-1 locale this host does not have", {"LANG", "en_US.ISO-8859-1"}},
        {"LC_CTYPE C over a UTF-8 LANG", {"LC_CTYPE", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch;
        launch.setEnvironment(c.setting.first, c.setting.second);
        PtyTerminal terminal(launch);
        ASSERT_TRUE(terminal.waitForText("Press Any Key to Continue")) << terminal.screenText();
        EXPECT_EQ(terminal.row(2), asciiMarksRow);
        terminal.send("x");
        EXPECT_TRUE(terminal.waitForText("Press P to Play.")) << terminal.screenText();
        terminal.send("q");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    }
}

::testing::AssertionResult printsAtTheMenu(PtyTerminal& terminal) {
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"Press Any Key to Continue", " "},         {"Press M for More Information.", "m"},
        {"Press any key to Continue", " "},         {"Would you like to print an Order Form (y/N)?", "y"},
        {"Press any key to start Printing.", "\r"},
    };
    for (const auto& [text, key] : steps) {
        if (!terminal.waitForText(text)) {
            return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << terminal.screenText();
        }
        terminal.send(key);
    }
    return ::testing::AssertionSuccess();
}

// The program starts as ever with such a path; the form's first line meets
// the fault, and the menu follows it.
TEST(BadStartUp, AnUnwritableOrMissingPrinterPathIsAFaultAtPrintingTimeOnly) {
    char pattern[] = "/tmp/twentyone-badstart-XXXXXX";
    const fs::path directory = mkdtemp(pattern);
    const std::string paths[] = {directory.string(), "/proc/version",
                                 (directory / "missing" / "form.txt").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Launch launch;
        launch.arguments = {"--mute", "--printer=" + path};
        PtyTerminal terminal(launch);
        ASSERT_TRUE(printsAtTheMenu(terminal));
        EXPECT_TRUE(terminal.waitForText("Your Printer is not ready.")) << terminal.screenText();
        EXPECT_TRUE(terminal.waitForText("Press any Key to Continue.")) << terminal.screenText();
        terminal.send(" ");
        EXPECT_TRUE(showsMenu(terminal));
        terminal.send("q");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    }
    fs::remove_all(directory);
}

}  // namespace
}  // namespace twentyone::e2e
