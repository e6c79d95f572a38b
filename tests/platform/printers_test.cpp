#include "platform/printers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace twentyone::platform {
namespace {

namespace fs = std::filesystem;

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
};

TEST_F(FilePrinterTest, CreatesTheFileWithMode0644AndAppendsToIt) {
    const fs::path path = directory / "form.txt";
    {
        FilePrinter printer(path);
        EXPECT_TRUE(printer.send("one\r\n"));
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644U & ~currentUmask());
    FilePrinter again(path);
    EXPECT_TRUE(again.send("two\r\n\f"));
    EXPECT_EQ(contents(path), "one\r\ntwo\r\n\f");
}

TEST_F(FilePrinterTest, APathThatCannotBeOpenedOrWrittenIsNotReady) {
    FilePrinter missingDirectory(directory / "no" / "such" / "form.txt");
    EXPECT_FALSE(missingDirectory.send("line\r\n"));
    FilePrinter full("/dev/full");
    EXPECT_FALSE(full.send("line\r\n"));
    FilePrinter aDirectory(directory);
    EXPECT_FALSE(aDirectory.send("line\r\n"));
}

// A device that nobody reads, or that stops taking bytes, must not hold the
// program: a pipe stands in for it.
TEST_F(FilePrinterTest, ADeviceThatTakesNothingIsNotReadyInsteadOfHanging) {
    const fs::path fifo = directory / "device";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FilePrinter nobodyReads(fifo);
    EXPECT_FALSE(nobodyReads.send("line\r\n"));

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter stalled(fifo);
    const std::string line(4096, 'x');
    bool taken = true;
    for (int i = 0; i < 1000 && taken; ++i) taken = stalled.send(line);  // far beyond the pipe's room
    EXPECT_FALSE(taken);
    close(reader);
}

TEST(AbsentPrinter, IsNeverReady) {
    AbsentPrinter printer;
    EXPECT_FALSE(printer.send("line\r\n"));
}

}  // namespace
}  // namespace twentyone::platform
