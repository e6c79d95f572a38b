// What a terminal sends besides plain keys, seen by what the program does
// with it: replies, mouse reports and paste markers that must not pass for
// keys, the modified, Alt and keypad keys that must, an Esc that must not
// wait, and a paste larger than the key buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

bool showsChart(const PtyTerminal& terminal, std::string_view mark) {
    const std::string text = terminal.screenText();
    return text.find(hardChartHead) != std::string::npos && text.find(mark) != std::string::npos;
}

::testing::AssertionResult reachFirstDecision(PtyTerminal& terminal) {
    if (const auto menu = reachMenu(terminal); !menu) return menu;
    terminal.send("p");
    if (terminal.waitUntil([&] { return waitsForAChoice(terminal); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no decision; the terminal shows:\n" << terminal.screenText();
}

std::string_view warningText(bool on) { return on ? "Warning is ON " : "Warning is OFF"; }

// Each sequence, then W: only the W is taken, and the menu stays. Some are
// sent in two pieces a little apart, as over a slow line. Ctrl-J is no
// Enter (which would start the play).
TEST(KeySequences, RepliesMouseReportsAndPasteMarkersAtTheMenuAreNoKeys) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    ASSERT_TRUE(rowShows(terminal, warningStateRow, warningText(true))) << terminal.row(warningStateRow);
    struct Case {
        std::string_view bytes;
        std::size_t splitAt;  // 0: all at once
    };
    const std::string longTitle = "\x1b]2;" + std::string(5000, 'P') + "\x07";
    const std::string longCsi = "\x1b[" + std::string(5000, '1') + "m";
    const Case cases[] = {
        {longTitle, 0},
        {longCsi, 0},
        {"\xc2\x9b<0;10;10M", 0},  // C1's CSI in UTF-8
        {"\n", 0},
        {"\x1b[<0;10;10M", 0},
        {"\x1b[<0;10;10m", 6},
        {"\x1b[M !!", 0},
        {"\x1b[M#!!", 4},
        {"\x1bP1$r0m\x1b\\", 0},
        {"\x1bP1$r0m\x1b\\", 3},
        {"\x1bP>|xterm(1)\x07", 0},
        {"\x1b]11;rgb:0000/0000/0000\x1b\\", 0},
        {"\x1b_Gi=1;QM\x1b\\", 0},
        {"\x1b^PQM\x1b\\", 0},
        {"\x1b[99~", 0},
        {"\x1bOz", 0},
        {"\x1b[200~", 0},
        {"\x1b[201~", 0},
    };
    bool warningOn = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        if (c.splitAt == 0) {
            terminal.send(c.bytes);
        } else {
            terminal.send(c.bytes.substr(0, c.splitAt));
            terminal.waitUntil([] { return false; }, milliseconds(40));
            terminal.send(c.bytes.substr(c.splitAt));
        }
        terminal.send("w");
        warningOn = !warningOn;
        ASSERT_TRUE(terminal.waitUntil([&] {
            return menuIsShown(terminal) && rowShows(terminal, warningStateRow, warningText(warningOn));
        })) << terminal.screenText();
    }
    // Pasted text is keys; its markers are not.
    terminal.send("\x1b[200~ww\x1b[201~w");
    warningOn = !warningOn;
    EXPECT_TRUE(terminal.waitUntil([&] {
        return menuIsShown(terminal) && rowShows(terminal, warningStateRow, warningText(warningOn));
    })) << terminal.screenText();
}

// An unknown key's sequence used to end the automatic run by its Esc.
TEST(KeySequences, AnUnknownSequenceDoesNotEndTheAutomaticRunAndEscDoes) {
    Launch launch;
    launch.arguments = {"--mute", "A"};
    PtyTerminal terminal(launch);
    ASSERT_TRUE(showsTitle(terminal));
    terminal.send(" ");
    ASSERT_TRUE(showsTable(terminal));
    ASSERT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 1; }, seconds(10)))
        << terminal.screenText();
    terminal.send("\x1b[99~\x1b[<0;10;10M\x1bP1$r0m\x1b\\");
    // Alt with Space, Esc, {, }, Ctrl-A and (as rxvt sends it) Up: a key
    // each, taken one a hand, none of them Esc.
    terminal.send("\x1b \x1b\x1b\x1b{\x1b}\x1b\x01\x1b\x1b[A");
    terminal.waitUntil([] { return false; }, milliseconds(50));
    terminal.send("\x1b\x1b");
    const int handsThen = handsWon(terminal);
    EXPECT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= handsThen + 9; }, seconds(30)))
        << terminal.screenText();
    ASSERT_FALSE(terminal.waitForExit(milliseconds(1)).ended) << terminal.screenText();
    terminal.send("\x1b");
    const Ending ending = terminal.waitForExit(seconds(15));
    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0);
}

// Ctrl, Shift and Alt with arrows and function keys are keys: a chart,
// which any key puts away, goes at each; and Alt-H is no H.
TEST(KeySequences, ModifiedKeysAreKeysButNoChoice) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(reachFirstDecision(terminal));
    const std::string table = terminal.screenText();
    const std::string_view modifiedKeys[] = {
        "\x1b[1;5A",   // Ctrl-Up
        "\x1b[1;2B",   // Shift-Down
        "\x1b[1;3D",   // Alt-Left
        "\x1b[1;5P",   // Ctrl-F1
        "\x1b[1;3P",   // Alt-F1
        "\x1b[1;2P",   // Shift-F1
        "\x1b[15;5~",  // Ctrl-F5
        "\x1b[6;5~",   // Ctrl-PgDn
        "\x1bx",       // Alt-X
        "\x1bX",       // Alt-Shift-X, and the others whose Esc and key begin a sequence
        "\x1bO",
        "\x1bP",
        "\x1b[",
        "\x1b]",
        "\x1b^",
        "\x1b_",
        "\x1b[11^",  // rxvt's Ctrl-F1
        "\x1b[23^",  // rxvt's Ctrl-F11
        "\x1b[23$",  // rxvt's Shift-F11
        "\xc2\x9b"
        "1;5A",  // Ctrl-Up after C1's CSI
    };
    for (const std::string_view key : modifiedKeys) {
        SCOPED_TRACE(::testing::PrintToString(std::string(key)));
        terminal.send("\x1bOP");
        ASSERT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, hardChartMark); }))
            << terminal.screenText();
        terminal.send(key);
        ASSERT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; }))
            << terminal.screenText();
    }
    // Had Alt-H hit, a third card would lie on the table before the chart.
    terminal.send("\x1bh");
    terminal.send("\x1bOQ");
    ASSERT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, softChartMark); }))
        << terminal.screenText();
    terminal.send("x");
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; })) << terminal.screenText();
}

// The keypad in its application mode, which the program turns on, gives
// its digits: keypad 1 and 2 show the charts as F1 and F2 do.
TEST(KeySequences, TheKeypadsDigitsActAsTheDigits) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes());
    ASSERT_TRUE(reachFirstDecision(terminal));
    const std::string table = terminal.screenText();
    terminal.send("\x1bOq");
    ASSERT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, hardChartMark); }))
        << terminal.screenText();
    terminal.send("x");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.screenText() == table; })) << terminal.screenText();
    terminal.send("\x1bOr");
    EXPECT_TRUE(terminal.waitUntil([&] { return showsChart(terminal, softChartMark); }))
        << terminal.screenText();
}

// The Esc key alone is taken at once, not held as the start of a sequence
// for long: the title goes at it within 300 ms.
TEST(KeySequences, ALoneEscIsTakenWithinThreeHundredMilliseconds) {
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(showsTitle(terminal));
    const auto sent = steady_clock::now();
    terminal.send("\x1b");
    ASSERT_TRUE(showsMenu(terminal));
    EXPECT_LT(steady_clock::now() - sent, milliseconds(300));
}

// 2 MB pasted at the menu: the buffer keeps the first keys of the burst
// (seconds of tones) and drops the rest, so the program's memory stays
// where it was, and a key typed after the paste is answered within seconds,
// not minutes.
TEST(KeySequences, APasteIsCutAndTheKeyTypedAfterItIsAnsweredInSeconds) {
    PtyTerminal terminal(launchWith({"--mute"}));
    ASSERT_TRUE(reachMenu(terminal));
    const long before = residentKiB(terminal.programPid());
    ASSERT_GT(before, 0);
    const std::string piece(4096, 'w');
    for (int sent = 0; sent < 512; ++sent) {
        terminal.send(piece);
        terminal.waitUntil([] { return false; }, milliseconds(1));
    }
    // The last piece read: the program is taking the keys, one a tone.
    terminal.waitUntil([] { return false; }, milliseconds(500));
    const long after = residentKiB(terminal.programPid());
    std::printf("[ measured ] VmRSS %ld KiB before the paste, %ld KiB after\n", before, after);
    EXPECT_LT(after - before, 4096) << "resident memory grew by " << after - before << " KiB";

    const auto typed = steady_clock::now();
    terminal.send("q");
    const Ending ending = terminal.waitForExit(seconds(15));
    EXPECT_TRUE(ending.ended) << "the q typed after the paste was not answered";
    EXPECT_EQ(ending.exitCode, 0);
    std::printf("[ measured ] the q after the paste answered in %.1f s\n",
                std::chrono::duration<double>(steady_clock::now() - typed).count());
}

}  // namespace
}  // namespace twentyone::e2e
