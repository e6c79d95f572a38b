// The session around the hands, on the real program: the information pages
// and the order form printed to a file, a printer that is not ready, and
// the verdict left in the terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "order_form_bytes.h"
#include "pty_terminal.h"
#include "screens/product_texts.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

// A directory of its own for one test, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/twentyone-e2e-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Main menu, More..., any key past the first page, Y at the second page's
// question: the printing prompt.
::testing::AssertionResult reachPrintingPrompt(PtyTerminal& terminal) {
    if (const auto menu = reachMenu(terminal); !menu) return menu;
    terminal.send("m");
    const bool firstPage = terminal.waitUntil([&] {
        return rowShows(terminal, 1, "Information About ~The Twentyonecoachkit~") &&
               rowShows(terminal, 23, "to count cards (even when playing with a multiple deck).") &&
               rowShows(terminal, 25, "Press any key to Continue");
    });
    if (!firstPage) return ::testing::AssertionFailure() << "no first page:\n" << terminal.screenText();
    terminal.send("x");
    const bool secondPage = terminal.waitUntil([&] {
        return rowShows(terminal, 3, "How to Order") && rowShows(terminal, 9, product::publisherName) &&
               rowShows(terminal, 12, product::publisherTelephone) &&
               rowShows(terminal, 18, "Would you like to print an Order Form (y/N)?") &&
               terminal.row(21).empty() && terminal.row(24).empty();
    });
    if (!secondPage) return ::testing::AssertionFailure() << "no second page:\n" << terminal.screenText();
    terminal.send("y");
    const bool prompt = terminal.waitUntil([&] {
        return rowShows(terminal, 5, "Set Printer to the top of Page and") &&
               rowShows(terminal, 6, "Press any key to start Printing.") &&
               rowShows(terminal, 8, "Press Esc. to Cancel.");
    });
    if (!prompt) return ::testing::AssertionFailure() << "no printing prompt:\n" << terminal.screenText();
    return ::testing::AssertionSuccess();
}

TEST(Session, TheOrderFormIsPrintedToAFileExactlyAndTheMenuFollows) {
    const TemporaryDirectory directory;
    ASSERT_FALSE(directory.path().empty());
    const std::filesystem::path paper = directory.path() / "printer";
    PtyTerminal terminal(launchWith({"--printer=" + paper.string()}));
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    EXPECT_FALSE(std::filesystem::exists(paper)) << "nothing is printed before the key";

    terminal.send("\r");
    // The form is printed whole before the menu is drawn again.
    ASSERT_TRUE(showsMenu(terminal));
    EXPECT_EQ(contentsOf(paper), orderFormBytes());
}

TEST(Session, APrinterThatIsNotReadyIsReportedAndAKeyLeadsBackToTheMenu) {
    PtyTerminal terminal(launchWith({"--printer=/dev/full"}));
    ASSERT_TRUE(reachPrintingPrompt(terminal));

    terminal.send("\r");
    EXPECT_TRUE(terminal.waitUntil([&] {
        return terminal.row(5) == std::string(25, ' ') + "Your Printer is not ready." &&
               terminal.row(8) == std::string(25, ' ') + "Press any Key to Continue.";
    })) << terminal.screenText();
    terminal.send("x");
    ASSERT_TRUE(showsMenu(terminal));

    // The session is untouched: still the bankroll it began with.
    terminal.send("q");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
    EXPECT_EQ(terminal.row(3), brokeEvenText) << terminal.screenText();
}

// The verdict stays readable in the terminal after the program has ended,
// in the terminal's own colours.
TEST(Session, QuitAtTheFirstMenuLeavesTheBreakEvenVerdictInTheTerminal) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    terminal.send("q");
    const Ending ending = terminal.waitForExit();
    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0);
    EXPECT_FALSE(terminal.onAlternateScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.row(1), "");
    EXPECT_EQ(terminal.row(2), "");
    EXPECT_EQ(terminal.row(3), brokeEvenText) << terminal.screenText();
    EXPECT_EQ(terminal.cell(3, 1).background, Colour{});
    // Below the verdict, after an empty line, the report of the decisions.
    EXPECT_EQ(terminal.row(4), "");
    EXPECT_EQ(terminal.row(5), "No decisions of yours were recorded (0 hands played).")
        << terminal.screenText();
}

// A terminal of the test's own for the program's standard output only: the
// test reads what is drawn on it as raw bytes and can close it, as when its
// window goes away, while the keys still come from the first terminal.
class OutputTerminal {
public:
    OutputTerminal() {
        winsize size{25, 80, 0, 0};
        char name[64] = {};
        if (::openpty(&master_, &slave_, name, nullptr, &size) == 0) name_ = name;
    }
    ~OutputTerminal() {
        close();
        if (slave_ >= 0) ::close(slave_);
    }
    OutputTerminal(const OutputTerminal&) = delete;
    OutputTerminal& operator=(const OutputTerminal&) = delete;

    const std::string& name() const { return name_; }
    bool waitForBytes(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + defaultTimeout;
        while (received_.find(text) == std::string::npos) {
            const auto left =
                std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            pollfd readable{master_, POLLIN, 0};
            if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) <= 0) return false;
            char buffer[4096];
            const ssize_t length = ::read(master_, buffer, sizeof buffer);
            if (length <= 0) return false;
            received_.append(buffer, static_cast<std::size_t>(length));
        }
        return true;
    }
    void close() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
    std::string received_;
};

// The terminal is gone when the verdict is to be written (its window closed
// right after Q): the verdict is lost, and the program must not call that a
// success. Standard output is a second terminal, closed at the title, so the
// program still reads the title's key and the Q from the first one; that
// one is left in its own modes, so the keys come as a line.
TEST(Session, AVerdictThatCannotBeWrittenEndsAsALostTerminal) {
    OutputTerminal output;
    ASSERT_FALSE(output.name().empty());
    Launch launch;
    launch.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >" + output.name()};
    PtyTerminal terminal(launch);
    ASSERT_TRUE(output.waitForBytes("Continue")) << "no title on the output terminal";
    output.close();

    terminal.send("xq\r");
    EXPECT_EQ(terminal.waitForExit().exitCode, 129);
    EXPECT_TRUE(terminal.waitForText("twentyone: cannot write to standard output: Input/output error"))
        << terminal.screenText();
}

}  // namespace
}  // namespace twentyone::e2e
