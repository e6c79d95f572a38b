// The system calls of the automatic mode, as strace records them: a frame
// leaves in at most two writes to the terminal (one, as a rule: curses
// writes it into memory, and from there it goes out whole) before the
// program waits again, so the terminal never shows one half drawn; and
// curses' update never polls the keyboard, which only the program's own
// looks read. Skipped where strace is missing or may not trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::seconds;

bool straceCanTrace() { return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; }

// One poll() or ppoll() of the trace: which descriptors it watched and
// whether it could sleep (a wait) or only looked.
struct Poll {
    std::string watched;
    bool sleeps = false;
};

std::optional<Poll> pollOf(const std::string& line) {
    // Cut in two ("<unfinished ...>") where another thread's call came
    // between its start and its end.
    static const std::regex call(R"((^|\s)p?poll\(\[(.*?)\], \d+, ([^)<]*?) ?(\)|<unfinished))");
    std::smatch match;
    if (!std::regex_search(line, match, call)) return std::nullopt;
    const std::string timeout = match[3];
    const bool looks = timeout == "0" || timeout.rfind("{tv_sec=0, tv_nsec=0}", 0) == 0;
    return Poll{match[2], !looks};
}

// The program writes to the terminal through a description of its own,
// opened without blocking; standard output when it could not open one.
std::string terminalWriteOf(const std::vector<std::string>& trace) {
    static const std::regex opened(R"(openat\(AT_FDCWD, "/dev/pts/\d+", [^)]*O_NONBLOCK[^)]*\) = (\d+))");
    for (const std::string& line : trace) {
        std::smatch match;
        if (std::regex_search(line, match, opened)) return "write(" + match[1].str() + ", ";
    }
    return "write(1, ";
}
bool isKeyRead(const std::string& line) { return line.find("read(0, ") != std::string::npos; }

// What the trace shows between the title's key and the Esc that ends the
// run: the writes of each frame (what comes out between two waits) and the
// polls that watched the keyboard alone.
struct Frames {
    std::vector<int> writes;
    std::vector<std::string> keyboardAlonePolls;
};

Frames framesOf(const std::vector<std::string>& trace) {
    const std::string terminalWrite = terminalWriteOf(trace);
    const auto isTerminalWrite = [&](const std::string& line) {
        return line.find(terminalWrite) != std::string::npos;
    };
    std::size_t first = 0;
    while (first < trace.size() && !isKeyRead(trace[first])) ++first;
    std::size_t last = trace.size();
    while (last > first + 1 && !isKeyRead(trace[last - 1])) --last;
    Frames frames;
    int writes = 0;
    for (std::size_t i = first + 1; i + 1 < last; ++i) {
        if (isTerminalWrite(trace[i])) ++writes;
        const auto poll = pollOf(trace[i]);
        if (!poll) continue;
        if (poll->watched == "{fd=0, events=POLLIN}") frames.keyboardAlonePolls.push_back(trace[i]);
        if (poll->sleeps) {
            if (writes > 0) frames.writes.push_back(writes);
            writes = 0;
        }
    }
    return frames;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(TerminalWrites, EachFrameOfTheAutomaticRunLeavesWholeAndTheUpdateNeverPollsTheKeyboard) {
    if (!straceCanTrace()) GTEST_SKIP() << "strace is missing or may not trace here";
    std::string tracePath = ::testing::TempDir() + "terminal_writes_XXXXXX";
    const int traceFd = mkstemp(tracePath.data());
    ASSERT_GE(traceFd, 0);
    close(traceFd);

    Launch launch;
    launch.arguments = {"--mute", "A"};
    launch.wrapper = {"strace", "-f", "-o", tracePath, "-e", "trace=write,read,poll,ppoll,openat"};
    {
        PtyTerminal terminal(launch);
        ASSERT_TRUE(showsTitle(terminal));
        terminal.send(" ");
        ASSERT_TRUE(showsTable(terminal));
        ASSERT_TRUE(terminal.waitUntil([&] { return handsWon(terminal) >= 2; }, seconds(30)))
            << terminal.screenText();
        terminal.send("\x1b");
        ASSERT_TRUE(terminal.waitForExit(seconds(15)).ended) << terminal.screenText();
    }
    const Frames frames = framesOf(linesOf(tracePath));
    std::remove(tracePath.c_str());

    // Two hands are more than a dozen card pictures, each a frame.
    ASSERT_GE(frames.writes.size(), 12u);
    std::vector<int> sorted = frames.writes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[sorted.size() / 2], 1) << "the median frame";
    // A wait whose deadline has passed before it begins (a machine that held
    // the program up) does not poll, so the frames on either side of it count
    // as one here: a few may show more than two writes, not one in ten.
    const auto longer = std::count_if(sorted.begin(), sorted.end(), [](int writes) { return writes > 2; });
    EXPECT_LE(longer * 10, static_cast<long>(sorted.size()))
        << longer << " of " << sorted.size()
        << " frames in more than two writes; the most: " << sorted.back();
    // curses' check for typeahead watches the keyboard alone; the program's
    // own looks watch it beside the signals.
    EXPECT_TRUE(frames.keyboardAlonePolls.empty()) << frames.keyboardAlonePolls.front();
}

}  // namespace
}  // namespace twentyone::e2e
