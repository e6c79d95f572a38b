// Start-ups in bad surroundings that the program must live with: a terminal
// far too small, a locale without UTF-8 however it is named, and a printer
// path that cannot take the form, which only matters once the form prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "pty_terminal.h"
#include "session_texts.h"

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
