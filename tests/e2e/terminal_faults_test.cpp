// Faults from outside while the program is busy: a signal while the cards
// are being dealt or while the form is printing, and a storm of window
// sizes. (Ten thousand keys typed ahead take minutes: tests/soak.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Lets the program write while the test only waits.
void keepReading(PtyTerminal& terminal, std::chrono::milliseconds period) {
    terminal.waitUntil([] { return false; }, period);
}

struct TempDirectory {
    TempDirectory() {
        char pattern[] = "/tmp/twentyone-faults-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDirectory() { fs::remove_all(path); }
    fs::path path;
};

// A FIFO whose reader is there but takes nothing: the test holds both ends
// and fills the pipe, so the program's first line waits for room.
struct FullFifo {
    explicit FullFifo(const fs::path& at) : path(at) {
        ::mkfifo(path.c_str(), 0600);
        fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const ssize_t last = ::write(fd, block.data(), 1);  // the last byte of room
        static_cast<void>(last);
    }
    ~FullFifo() { ::close(fd); }
    fs::path path;
    int fd = -1;
};

::testing::AssertionResult reachPrinting(PtyTerminal& terminal) {
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"Press Any Key to Continue", " "}, {"Press M for More Information.", "m"},
        {"Press any key to Continue", " "}, {"Would you like to print an Order Form (y/N)?", "y"},
        {"Press Esc. to Cancel.", "\r"},
    };
    for (const auto& [text, key] : steps) {
        if (!terminal.waitForText(text)) {
            return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << terminal.screenText();
        }
        terminal.send(key);
    }
    // "Printing..." blinks over the Esc line, so its going is the sign; the
    // first line then waits up to seconds for room that never comes.
    const auto printing = [&] {
        const std::string screen = terminal.screenText();
        return screen.find("Press Esc. to Cancel.") == std::string::npos &&
               screen.find("Your Printer is not ready.") == std::string::npos;
    };
    if (!terminal.waitUntil(printing)) {
        return ::testing::AssertionFailure() << "not printing:\n" << terminal.screenText();
    }
    return ::testing::AssertionSuccess();
}

// Play on the menu, then the moment the table's frame is up: the cards are
// still to be dealt, each after its pause.
::testing::AssertionResult reachDealing(PtyTerminal& terminal) {
    if (const auto menu = reachMenu(terminal); !menu) return menu;
    terminal.send("p");
    if (terminal.waitUntil([&] { return terminal.screenText().find("Dealer Wins=") != std::string::npos; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no table:\n" << terminal.screenText();
}

TEST(TerminalFaults, SignalsDuringAPauseOrPrintingEndWithTheirCodesAndGiveTheTerminalBack) {
    const struct {
        const char* name;
        int signal;
        int exitCode;
    } signals[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
    enum class Moment { dealing, printing };
    for (const Moment moment : {Moment::dealing, Moment::printing}) {
        for (const auto& s : signals) {
            const std::string where = moment == Moment::dealing ? "while dealing" : "while printing";
            SCOPED_TRACE(std::string(s.name) + " " + where);
            TempDirectory directory;
            FullFifo fifo(directory.path / "printer");
            Launch launch;
            launch.arguments = {"--mute", "--printer=" + fifo.path.string()};
            PtyTerminal terminal(launch);
            ASSERT_TRUE(moment == Moment::dealing ? reachDealing(terminal) : reachPrinting(terminal));

            const auto sent = steady_clock::now();
            terminal.signal(s.signal);
            const Ending ending = terminal.waitForExit();
            const double seconds = std::chrono::duration<double>(steady_clock::now() - sent).count();
            EXPECT_TRUE(ending.ended);
            EXPECT_EQ(ending.exitCode, s.exitCode);
            // A printer that takes nothing holds the program no longer than
            // the signal takes to arrive.
            EXPECT_LT(seconds, 1.0);
            EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
            EXPECT_TRUE(terminal.cursorVisible());
            EXPECT_FALSE(terminal.onAlternateScreen());
            std::printf("[ measured ] %s %s: ended after %.3f s\n", s.name, where.c_str(), seconds);
        }
    }
}

// The menu as it stands, all but its one blinking row.
std::string menuPicture(const PtyTerminal& terminal) {
    std::string text;
    for (int row = 1; row <= terminal.rows(); ++row) {
        if (row != blinkingPRow) text += terminal.row(row) + '\n';
    }
    return text;
}

TEST(TerminalFaults, AResizeStormLeavesThePictureWhole) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    const std::string before = menuPicture(terminal);

    // A hundred sizes in about a second, most too small, the last the right one.
    const std::pair<int, int> sizes[] = {{24, 80}, {25, 79}, {10, 40}, {30, 100}, {25, 80}};
    for (int i = 0; i < 100; ++i) {
        const auto [rows, columns] = sizes[i % std::size(sizes)];
        terminal.resize(rows, columns);
        keepReading(terminal, std::chrono::milliseconds(10));
    }
    ASSERT_EQ(terminal.rows(), 25);
    EXPECT_TRUE(terminal.waitUntil([&] { return menuPicture(terminal) == before; })) << terminal.screenText();

    terminal.send("w");
    EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, warningStateRow, "Warning is OFF"); }))
        << terminal.screenText();
}

}  // namespace
}  // namespace twentyone::e2e
