// The window under a display of the test's own (Xvfb): the title shows in
// the window's pixels, keys typed into it reach the game, closing it ends
// the program as a closed terminal does, and without a display the program
// says so in one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "session_texts.h"

// Xlib after everything else: its macros (None, Bool, Status) would rename
// what GoogleTest declares.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace twentyone::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    for (const auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(20ms)) {
        if (done()) return true;
    }
    return done();
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A child process with the environment given (PATH kept), its standard
// input /dev/null and its output into files.
class Child {
public:
    Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
          const std::filesystem::path& out, const std::filesystem::path& err, int keepFd = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        // A test that dies (Xlib ends the process on an error it is not
        // told to ignore) takes its display and program with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd) close(fd);
        }
        const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
        std::vector<std::string> words{"PATH=" + path};
        for (const auto& [name, value] : environment) words.push_back(name + "=" + value);
        std::vector<char*> env;
        for (auto& word : words) env.push_back(word.data());
        env.push_back(nullptr);
        std::vector<std::string> args = command;
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvpe(argv[0], argv.data(), env.data());
        _exit(127);
    }
    ~Child() {
        if (!exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit code (128 + the signal for one that ended it), or nothing
    // when it is still running after the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 10s) {
        waitFor(
            [this] {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return true;
            },
            limit);
        return exitCode_;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Xvfb on a display number it chooses itself (-displayfd), so that tests
// side by side never meet.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& folder, const std::string& screen = "1280x1024x24") {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) return;
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(numberPipe[1]),
                                                 "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                        std::map<std::string, std::string>{}, folder / "xvfb.out", folder / "xvfb.err",
                        numberPipe[1]);
        close(numberPipe[1]);
        std::string number;
        char digit = 0;
        while (read(numberPipe[0], &digit, 1) == 1 && digit != '\n') number += digit;
        close(numberPipe[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (x_ != nullptr) XCloseDisplay(x_);
    }

    const std::string& name() const { return name_; }
    // A window looked at may be gone the next moment (SDL makes its window
    // again when it chooses its renderer, the program ends): a request
    // about it then fails, and only that request.
    Display* x() {
        if (x_ == nullptr && !name_.empty()) {
            x_ = XOpenDisplay(name_.c_str());
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        }
        return x_;
    }

    // The program's window: the top-level window of that _NET_WM_NAME.
    std::optional<Window> findWindow(const std::string& title) {
        Display* display = x();
        if (display == nullptr) return std::nullopt;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::optional<Window> found;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
            return found;
        const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        for (unsigned int i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display, children[i], nameAtom, 0, 64, False, utf8, &type, &format, &items,
                                   &after, &value) == Success &&
                value != nullptr) {
                if (std::string(reinterpret_cast<char*>(value), items) == title) found = children[i];
                XFree(value);
            }
        }
        if (children != nullptr) XFree(children);
        return found;
    }

    // The window's pixels as 0x00RRGGBB, counted by colour.
    std::map<std::uint32_t, int> colourCounts(Window window, int width, int height) {
        std::map<std::uint32_t, int> counts;
        XImage* image = XGetImage(x(), window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) return counts;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ++counts[static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF)];
        }
        XDestroyImage(image);
        return counts;
    }

    std::pair<int, int> size(Window window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x(), window, &attributes) == 0) return {0, 0};
        return {attributes.width, attributes.height};
    }

    // The display dies: the server is killed, after this side's own
    // connection is closed (Xlib would end the test on it).
    void die() {
        if (x_ != nullptr) XCloseDisplay(std::exchange(x_, nullptr));
        kill(server_->pid(), SIGKILL);
        server_->waitForExit();
    }

    // Another client destroys the window, or has its owner's connection
    // closed by the server (what xdotool windowkill does).
    void destroy(Window window) {
        XDestroyWindow(x(), window);
        XSync(x(), False);
    }
    void killClientOf(Window window) {
        XKillClient(x(), window);
        XSync(x(), False);
    }

    // What a window manager sends when the window's close button is pressed.
    void askToClose(Window window) {
        Display* display = x();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

private:
    std::optional<Child> server_;
    std::string name_;
    Display* x_ = nullptr;
};

constexpr std::uint32_t pcBlue = 0x0000AA;
constexpr std::uint32_t pcBlack = 0x000000;
constexpr int pictureWidth = 720;
constexpr int pictureHeight = 400;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("twentyone-window-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        display_.emplace(folder_);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start: " << readWhole(folder_ / "xvfb.err");
    }
    void TearDown() override {
        program_.reset();
        display_.reset();
        std::filesystem::remove_all(folder_);
    }

    void start(const std::vector<std::string>& more = {}) {
        std::vector<std::string> command{TWENTYONE_BINARY, "--window", "--mute", "--no-history"};
        command.insert(command.end(), more.begin(), more.end());
        program_.emplace(
            command, std::map<std::string, std::string>{{"DISPLAY", display_->name()}, {"LANG", "C.UTF-8"}},
            folder_ / "out", folder_ / "err");
    }

    // The title: on a screen of 1280 x 1024 the picture at its own size,
    // mostly the title's blue around its black panel.
    bool showsTitle() {
        const std::optional<Window> window = display_->findWindow("Twentyonecoachkit");
        if (!window) return false;
        auto counts = display_->colourCounts(*window, pictureWidth, pictureHeight);
        const int all = pictureWidth * pictureHeight;
        return counts[pcBlue] > all / 3 && counts[pcBlack] > all / 6;
    }

    // xdotool types into the window that has the focus: with no window
    // manager, the one under the pointer, which starts in the middle.
    // keys: xdotool's key names, a space between them.
    void type(const std::string& keys) {
        std::vector<std::string> command{"xdotool", "key"};
        std::istringstream names(keys);
        for (std::string name; names >> name;) command.push_back(name);
        Child xdotool(command, {{"DISPLAY", display_->name()}}, folder_ / "xdotool.out",
                      folder_ / "xdotool.err");
        ASSERT_EQ(xdotool.waitForExit(), 0) << readWhole(folder_ / "xdotool.err");
    }

    std::filesystem::path folder_;
    std::optional<VirtualDisplay> display_;
    std::optional<Child> program_;
};

TEST_F(WindowTest, TheTitleShowsAndKeysTypedIntoTheWindowPlayToTheVerdict) {
    start();
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }))
        << "no title in the window: " << readWhole(folder_ / "err");
    // Any key leaves the title for the menu, Q there quits.
    type("x");
    ASSERT_TRUE(waitFor([&] { return !showsTitle(); })) << "the title stayed";
    std::this_thread::sleep_for(300ms);
    type("q");
    EXPECT_EQ(program_->waitForExit(), 0) << readWhole(folder_ / "err");
    std::istringstream out(readWhole(folder_ / "out"));
    std::vector<std::string> rows;
    for (std::string row; std::getline(out, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 5u) << readWhole(folder_ / "out");
    EXPECT_EQ(rows[2], brokeEvenText);
    EXPECT_EQ(rows[4], "No decisions of yours were recorded (0 hands played).");
    EXPECT_EQ(readWhole(folder_ / "err"), "");
}

// As a terminal that goes away: exit code 129 and no verdict.
TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWith129AndNoVerdict) {
    start();
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }))
        << "no title in the window: " << readWhole(folder_ / "err");
    const std::optional<Window> window = display_->findWindow("Twentyonecoachkit");
    ASSERT_TRUE(window);
    display_->askToClose(*window);
    EXPECT_EQ(program_->waitForExit(), 129) << readWhole(folder_ / "err");
    EXPECT_EQ(readWhole(folder_ / "out"), "");
}

// A signal ends a wait in the window at once, with its own code.
TEST_F(WindowTest, ASignalEndsTheProgramAtOnce) {
    start();
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }))
        << "no title in the window: " << readWhole(folder_ / "err");
    kill(program_->pid(), SIGTERM);
    EXPECT_EQ(program_->waitForExit(2s), 128 + SIGTERM);
}

// A FIFO whose reader is there but takes nothing: the printer's first line
// waits for room (3 s) while the program waits in the window.
struct FullFifo {
    explicit FullFifo(const std::filesystem::path& at) : path(at) {
        mkfifo(path.c_str(), 0600);
        fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        static_cast<void>(write(fd, block.data(), 1));  // the last byte of room
    }
    ~FullFifo() { close(fd); }
    FullFifo(const FullFifo&) = delete;
    FullFifo& operator=(const FullFifo&) = delete;

    std::filesystem::path path;
    int fd = -1;
};

bool holdsOpen(pid_t pid, const std::filesystem::path& path) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
    }
    return false;
}

enum class Loss { displayDies, clientKilled, windowDestroyed };
enum class Wait { forAKey, forThePrinter };

struct LostWindow {
    Loss loss;
    Wait wait;
};

class WindowLostTest : public WindowTest, public ::testing::WithParamInterface<LostWindow> {};

// A display that dies, a connection that another client has the server
// close, or the window destroyed by another client: the window's terminal
// is gone, and the program ends as a terminal that goes away ends it (129,
// no verdict) with its own line instead of Xlib's, from the title's wait
// for a key or the printer's wait for room.
TEST_P(WindowLostTest, EndsTheProgramWith129AndItsOwnLine) {
    const FullFifo printer(folder_ / "printer");
    start({"--printer=" + printer.path.string()});
    ASSERT_TRUE(waitFor([&] { return showsTitle(); }))
        << "no title in the window: " << readWhole(folder_ / "err");
    if (GetParam().wait == Wait::forThePrinter) {
        // The title, the menu's M, the page after it, Y and Enter start the form.
        type("space m space y Return");
        ASSERT_TRUE(waitFor([&] { return holdsOpen(program_->pid(), printer.path); }))
            << "not printing: " << readWhole(folder_ / "err");
    }
    const std::optional<Window> window = display_->findWindow("Twentyonecoachkit");
    ASSERT_TRUE(window);
    switch (GetParam().loss) {
        case Loss::displayDies:
            display_->die();
            break;
        case Loss::clientKilled:
            display_->killClientOf(*window);
            break;
        case Loss::windowDestroyed:
            display_->destroy(*window);
            break;
    }
    EXPECT_EQ(program_->waitForExit(2s), 129) << readWhole(folder_ / "err");
    EXPECT_EQ(readWhole(folder_ / "err"),
              GetParam().loss == Loss::windowDestroyed
                  ? "twentyone: the window was destroyed by another program\n"
                  : "twentyone: the connection to the window's display was lost\n");
    EXPECT_EQ(readWhole(folder_ / "out"), "");
}

std::string nameOf(const ::testing::TestParamInfo<LostWindow>& info) {
    static const char* const losses[] = {"DisplayDies", "ClientKilled", "WindowDestroyed"};
    static const char* const waits[] = {"ForAKey", "ForThePrinter"};
    return std::string(losses[static_cast<int>(info.param.loss)]) + "Waiting" +
           waits[static_cast<int>(info.param.wait)];
}

INSTANTIATE_TEST_SUITE_P(LossAndWait, WindowLostTest,
                         ::testing::Values(LostWindow{Loss::displayDies, Wait::forAKey},
                                           LostWindow{Loss::clientKilled, Wait::forAKey},
                                           LostWindow{Loss::windowDestroyed, Wait::forAKey},
                                           LostWindow{Loss::displayDies, Wait::forThePrinter},
                                           LostWindow{Loss::clientKilled, Wait::forThePrinter},
                                           LostWindow{Loss::windowDestroyed, Wait::forThePrinter}),
                         nameOf);

// SDL makes no window over 16384 pixels a side: on a display larger than
// 23 times the picture the window opens at the largest scale within that
// (22, 15840 x 8800), not with SDL's refusal.
TEST(WindowOnAVeryLargeDisplay, OpensAtTheLargestScaleThatSdlMakes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("twentyone-window-large-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        VirtualDisplay display(folder, "16560x9200x16");
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start: " << readWhole(folder / "xvfb.err");
        Child program({TWENTYONE_BINARY, "--window", "--mute", "--no-history"}, {{"DISPLAY", display.name()}},
                      folder / "out", folder / "err");
        std::optional<Window> window;
        EXPECT_TRUE(waitFor([&] { return (window = display.findWindow("Twentyonecoachkit")).has_value(); }))
            << readWhole(folder / "err");
        EXPECT_EQ(window ? display.size(*window) : std::make_pair(0, 0), std::make_pair(15840, 8800));
        kill(program.pid(), SIGTERM);
        EXPECT_EQ(program.waitForExit(), 128 + SIGTERM) << readWhole(folder / "err");
    }
    std::filesystem::remove_all(folder);
}

// No display, or no SDL2 (files of its names that are not libraries, found
// first on LD_LIBRARY_PATH): one line that says what to do, and exit code 1.
TEST(WindowWithoutDisplay, OneLineOnStandardErrorAndExitCodeOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("twentyone-window-none-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "fakes");
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
        std::ofstream(folder / "fakes" / name) << "no\n";
    const std::string noDisplay =
        "twentyone: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none that opens)\n";
    const struct {
        std::map<std::string, std::string> environment;
        std::string message;
    } cases[] = {
        {{}, noDisplay},
        {{{"DISPLAY", ":4093"}}, noDisplay},
        {{{"DISPLAY", ":4093"}, {"LD_LIBRARY_PATH", (folder / "fakes").string()}},
         "twentyone: cannot open a window: SDL2 (libSDL2-2.0.so.0) is not installed; install the Debian "
         "package libsdl2-2.0-0\n"},
    };
    for (const auto& c : cases) {
        Child program({TWENTYONE_BINARY, "--window", "--mute", "--no-history"}, c.environment, folder / "out",
                      folder / "err");
        EXPECT_EQ(program.waitForExit(), 1);
        EXPECT_EQ(readWhole(folder / "err"), c.message);
        EXPECT_EQ(readWhole(folder / "out"), "");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace twentyone::e2e
