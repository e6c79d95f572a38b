#include "platform/printer/file_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace twentyone::platform {
namespace {

namespace fs = std::filesystem;

// The terminal's part in a printer's wait, without a terminal: the device
// is polled for as long as asked, and each wait is counted.
struct PollingWait final : PrinterWait {
    bool waitForPrinter(int fd, short events, int timeoutMs) override {
        ++waits;
        pollfd watched{fd, events, 0};
        return ::poll(&watched, 1, timeoutMs) > 0;
    }
    int waits = 0;
};

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

struct FilePrinterTest : ::testing::Test {
    FilePrinterTest() {
        char pattern[] = "/tmp/twentyone-printer-XXXXXX";
        directory = mkdtemp(pattern);
    }
    ~FilePrinterTest() override { fs::remove_all(directory); }

    std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path directory;
    PollingWait wait;
};

TEST_F(FilePrinterTest, CreatesTheFileWithMode0644AndAppendsToIt) {
    const fs::path path = directory / "form.txt";
    {
        FilePrinter printer(path, wait);
        EXPECT_TRUE(printer.send("one\r\n"));
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644U & ~currentUmask());
    FilePrinter again(path, wait);
    EXPECT_TRUE(again.send("two\r\n\f"));
    EXPECT_EQ(contents(path), "one\r\ntwo\r\n\f");
}

TEST_F(FilePrinterTest, APathThatCannotBeOpenedOrWrittenIsNotReady) {
    FilePrinter missingDirectory(directory / "no" / "such" / "form.txt", wait);
    EXPECT_FALSE(missingDirectory.send("line\r\n"));
    FilePrinter full("/dev/full", wait);
    EXPECT_FALSE(full.send("line\r\n"));
    FilePrinter aDirectory(directory, wait);
    EXPECT_FALSE(aDirectory.send("line\r\n"));
}

// A device that nobody reads, or that stops taking bytes, must not hold the
// program: a pipe stands in for it.
TEST_F(FilePrinterTest, ADeviceThatTakesNothingIsNotReadyInsteadOfHanging) {
    const fs::path fifo = directory / "device";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FilePrinter nobodyReads(fifo, wait);
    EXPECT_FALSE(nobodyReads.send("line\r\n"));

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter stalled(fifo, wait);
    const std::string line(4096, 'x');
    bool taken = true;
    for (int i = 0; i < 1000 && taken; ++i) taken = stalled.send(line);  // far beyond the pipe's room
    EXPECT_FALSE(taken);
    // The wait for room was the terminal's, which keeps the picture alive.
    EXPECT_EQ(wait.waits, 1);
    close(reader);
}

// Each form opens the path afresh and closes it after its form feed: a file
// deleted or replaced between two forms gets the next form, and after a
// fault the next form is tried again.
TEST_F(FilePrinterTest, EachFormOpensThePathAfresh) {
    const fs::path path = directory / "form.txt";
    FilePrinter printer(path, wait);
    EXPECT_TRUE(printer.send("one\r\n"));
    EXPECT_TRUE(printer.send("\f"));
    fs::remove(path);
    EXPECT_TRUE(printer.send("two\r\n\f"));
    EXPECT_EQ(contents(path), "two\r\n\f");

    fs::remove(path);
    fs::create_directory(path);  // a directory cannot be written
    EXPECT_FALSE(printer.send("three\r\n"));
    fs::remove(path);
    EXPECT_TRUE(printer.send("four\r\n\f"));
    EXPECT_EQ(contents(path), "four\r\n\f");
}

}  // namespace
}  // namespace twentyone::platform
