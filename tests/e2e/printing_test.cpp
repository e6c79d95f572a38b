// The order form printed by the real program: through a print scheduler of
// the test's own into a PDF, and into files and devices; and every way the
// printer cannot take it, which shows the fault screen and then the menu.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "failing_scheduler.h"
#include "loopback_listener.h"
#include "order_form_bytes.h"
#include "pty_terminal.h"
#include "screens/product_texts.h"
#include "termios_checks.h"

namespace twentyone::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

std::string firstLinesOfForm(int count) {
    const std::string form = orderFormBytes();
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) end = form.find("\r\n", end) + 2;
    return form.substr(0, end);
}

std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct TempDirectory {
    TempDirectory() {
        char pattern[] = "/tmp/twentyone-printing-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDirectory() { fs::remove_all(path); }
    fs::path path;
};

// The walk from the title (or the menu, for the next form) to the prompt of
// the order form: any key, More... on the menu, any key on the first
// information page, Y on the second.
::testing::AssertionResult reachPrintingPrompt(PtyTerminal& terminal, bool fromTitle = true) {
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"Press Any Key to Continue", " "},
        {"Press M for More Information.", "m"},
        {"Press any key to Continue", " "},
        {"Would you like to print an Order Form (y/N)?", "y"},
    };
    for (const auto& [text, key] : std::span(steps).subspan(fromTitle ? 0 : 1)) {
        if (!terminal.waitForText(text)) {
            return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << terminal.screenText();
        }
        terminal.send(key);
    }
    if (!terminal.waitForText("Press any key to start Printing.")) {
        return ::testing::AssertionFailure() << "no printing prompt:\n" << terminal.screenText();
    }
    return ::testing::AssertionSuccess();
}

// Enter at the prompt prints; the form is done when the menu is back.
struct Printing {
    bool faultShown = false;
    bool menuAfter = false;
    double seconds = 0;  // from Enter to the menu or the fault screen
};

Printing printForm(PtyTerminal& terminal) {
    Printing printing;
    const auto start = steady_clock::now();
    terminal.send("\r");
    const auto menuOrFault = [&] {
        const std::string screen = terminal.screenText();
        return screen.find("Your Printer is not ready.") != std::string::npos ||
               screen.find("Press M for More Information.") != std::string::npos;
    };
    if (!terminal.waitUntil(menuOrFault, std::chrono::milliseconds(15000))) return printing;
    printing.seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    printing.faultShown = terminal.waitForText("Your Printer is not ready.", std::chrono::milliseconds(0));
    if (printing.faultShown) {
        EXPECT_TRUE(terminal.waitForText("Press any Key to Continue.")) << terminal.screenText();
        terminal.send(" ");
    }
    printing.menuAfter = terminal.waitForText("Press M for More Information.");
    return printing;
}

Launch launchPrintingTo(const std::string& destination) {
    Launch launch;
    launch.arguments = {"--mute", "--printer=" + destination};
    return launch;
}

// The form sent to a scheduler at `server` that cannot take it: the fault
// screen shows and then the menu. How long the fault took, or nothing when
// the printing prompt was never reached.
std::optional<double> secondsToThePrintingFault(const std::string& destination, const std::string& server) {
    Launch launch = launchPrintingTo(destination);
    launch.setEnvironment("CUPS_SERVER", server);
    PtyTerminal terminal(launch);
    const ::testing::AssertionResult atThePrompt = reachPrintingPrompt(terminal);
    EXPECT_TRUE(atThePrompt);
    if (!atThePrompt) return std::nullopt;
    const Printing printing = printForm(terminal);
    EXPECT_TRUE(printing.faultShown) << terminal.screenText();
    EXPECT_TRUE(printing.menuAfter) << terminal.screenText();
    return printing.seconds;
}

// ---- paths ----

TEST(PrintingToAPath, AFileReceivesExactlyTheFormAndTheMenuFollows) {
    TempDirectory directory;
    const fs::path file = directory.path / "form.txt";
    PtyTerminal terminal(launchPrintingTo(file));
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    const Printing printing = printForm(terminal);
    EXPECT_FALSE(printing.faultShown) << terminal.screenText();
    EXPECT_TRUE(printing.menuAfter) << terminal.screenText();
    EXPECT_EQ(contents(file), orderFormBytes());
}

// prlimit caps the file at the first 12 lines: the 13th line's write fails
// with EFBIG (the program ignores SIGXFSZ), and nothing after it is sent.
TEST(PrintingToAPath, AFileThatReachesItsSizeLimitKeepsTheLinesBeforeAndNothingAfter) {
    TempDirectory directory;
    const fs::path file = directory.path / "form.txt";
    const std::string twelveLines = firstLinesOfForm(12);
    Launch launch = launchPrintingTo(file);
    launch.wrapper = {"prlimit", "--fsize=" + std::to_string(twelveLines.size())};
    PtyTerminal terminal(launch);
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    const Printing printing = printForm(terminal);
    EXPECT_TRUE(printing.faultShown) << terminal.screenText();
    EXPECT_TRUE(printing.menuAfter) << terminal.screenText();
    EXPECT_EQ(contents(file), twelveLines);
    std::printf("[ measured ] size limit at line 13: fault screen after %.3f s\n", printing.seconds);
}

TEST(PrintingToAPath, AFullDeviceOrAMissingDirectoryIsNotReadyAtTheFirstLine) {
    TempDirectory directory;
    const std::string destinations[] = {"/dev/full", directory.path / "none" / "form.txt"};
    for (const std::string& destination : destinations) {
        PtyTerminal terminal(launchPrintingTo(destination));
        ASSERT_TRUE(reachPrintingPrompt(terminal)) << destination;
        const Printing printing = printForm(terminal);
        EXPECT_TRUE(printing.faultShown) << destination << "\n" << terminal.screenText();
        EXPECT_TRUE(printing.menuAfter) << destination << "\n" << terminal.screenText();
        std::printf("[ measured ] %s: fault screen after %.3f s\n", destination.c_str(), printing.seconds);
    }
    EXPECT_FALSE(fs::exists(directory.path / "none"));
}

// Each form opens the path afresh and closes it after its form feed: after
// a fault the next form prints once the path can be written, and a file
// deleted between two forms is made again instead of the form going into
// the deleted one.
TEST(PrintingToAPath, EachFormOpensThePathAfresh) {
    TempDirectory directory;
    const fs::path file = directory.path / "later" / "form.txt";
    PtyTerminal terminal(launchPrintingTo(file));
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    const Printing noDirectory = printForm(terminal);
    EXPECT_TRUE(noDirectory.faultShown) << terminal.screenText();
    ASSERT_TRUE(noDirectory.menuAfter) << terminal.screenText();

    fs::create_directory(directory.path / "later");
    for (const char* step : {"the directory made", "the file deleted"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(reachPrintingPrompt(terminal, false));
        const Printing printing = printForm(terminal);
        EXPECT_FALSE(printing.faultShown) << terminal.screenText();
        ASSERT_TRUE(printing.menuAfter) << terminal.screenText();
        EXPECT_EQ(contents(file), orderFormBytes());
        fs::remove(file);
    }
}

// ---- a print scheduler of the test's own ----

struct CommandRun {
    int exitCode = -1;
    std::string out;
};

// Runs a program (searched on PATH, never through a shell) with extra
// environment entries, its standard output captured.
CommandRun runCommand(std::vector<std::string> command, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> entries(environment);
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    std::vector<char*> argv;
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    CommandRun run;
    char buffer[4096];
    for (ssize_t length; spawned == 0 && (length = read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(length));
    }
    close(out[0]);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

int freePort() {
    const LoopbackListener listener = listenOnLoopback();
    if (listener.fd >= 0) close(listener.fd);
    return listener.port;
}

bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The printer of the test's own, a PostScript printer that makes a PDF: a
// back end that turns each job's PostScript into a PDF (Ghostscript, which
// the scheduler's filters need anyway) in the folder its device URI names,
// under the job's number, whole or not at all. The scheduler runs it as an
// unprivileged user when it runs as root, as the test's user otherwise; the
// system's PDF back end, mode 0700, runs only under a scheduler run by root.
constexpr const char* pdfBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'file twentyone-pdf "Unknown" "A PDF of each job in a folder"'
  exit 0
fi
folder=${DEVICE_URI#*:}
if [ $# -ge 6 ]; then exec <"$6"; fi
gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile="$folder/job-$1.partial" - &&
  mv "$folder/job-$1.partial" "$folder/job-$1.pdf"
)";

// cupsd in the foreground on a configuration, spool, cache and log of its own
// under a temporary directory, listening on a free port of 127.0.0.1 only:
// no system service and no system file is touched. Its programs are the
// system's filters and helpers beside a back end folder of its own, so that
// it prints to a PDF as any user, root or not.
class PrivateScheduler {
public:
    static constexpr const char* queue = "TwentyoneForm";

    PrivateScheduler() : port_(freePort()) {
        const fs::path root = directory_.path;
        for (const char* sub : {"etc", "spool", "cache", "state", "log", "bin"})
            fs::create_directory(root / sub);
        fs::create_directory(root / "tmp");
        fs::create_directory(root / "pdf");
        // The filters and the back end run as an unprivileged user under a
        // scheduler run by root: the directories must be open to it.
        fs::permissions(root, fs::perms(0755));
        fs::permissions(root / "tmp", fs::perms(01777));
        fs::permissions(root / "pdf", fs::perms(0777));
        makeServerBin(root / "bin");
        std::ofstream(root / "etc" / "cupsd.conf")
            << "Listen 127.0.0.1:" << port_ << "\n"
            << "LogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
            << "<Location />\n  Order allow,deny\n  Allow from all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(root / "etc" / "cups-files.conf")
            << "ServerRoot " << (root / "etc").string() << "\nServerBin " << (root / "bin").string()
            << "\nRequestRoot " << (root / "spool").string() << "\nCacheDir " << (root / "cache").string()
            << "\nStateDir " << (root / "state").string() << "\nTempDir " << (root / "tmp").string()
            << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
            << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string()
            << "\nPrintcap " << (root / "printcap").string() << "\n"
            << "FileDevice Yes\n";  // a queue that prints into /dev/null
        start();
    }
    ~PrivateScheduler() { stop(); }
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;

    bool running() const { return running_; }
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string startFailure() const { return failure_; }

    // The scheduler's own generic PostScript printer on the test's back end.
    // The form's PostScript comes through the cairo renderer: the other
    // one leaves a PDF whose text cannot be read back.
    bool addPdfQueue() {
        return admin({"lpadmin", "-p", queue, "-E", "-v", "twentyone-pdf:" + pdfDirectory().string(), "-m",
                      "drv:///sample.drv/generic.ppd", "-o", "pdftops-renderer-default=pdftocairo"});
    }
    // The scheduler's administration commands (lpadmin, cupsenable, ...) live
    // in /usr/sbin, which is not on an ordinary user's PATH.
    bool admin(std::vector<std::string> command) {
        command.front() = (fs::path("/usr/sbin") / command.front()).string();
        return runCommand(std::move(command), {"CUPS_SERVER=" + server()}).exitCode == 0;
    }
    std::string completedJobs(const std::string& of = queue) {
        return runCommand({"lpstat", "-W", "completed", "-o", of}, {"CUPS_SERVER=" + server()}).out;
    }
    std::string unfinishedJobs() {
        return runCommand({"lpstat", "-W", "not-completed", "-o", queue}, {"CUPS_SERVER=" + server()}).out;
    }

    void stop() {
        if (!running_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        running_ = false;
    }

    fs::path pdfDirectory() const { return directory_.path / "pdf"; }
    // The PDFs the back end has written whole, by name.
    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(pdfDirectory())) {
            if (entry.path().extension() == ".pdf") found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Every program folder of the system's but the back ends, and a back end
    // folder that holds only the test's printer.
    static void makeServerBin(const fs::path& bin) {
        const fs::path system = "/usr/lib/cups";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(system, error)) {
            if (entry.path().filename() != "backend")
                fs::create_symlink(entry.path(), bin / entry.path().filename());
        }
        fs::create_directory(bin / "backend");
        const fs::path backend = bin / "backend" / "twentyone-pdf";
        std::ofstream(backend) << pdfBackend;
        fs::permissions(backend, fs::perms(0755));
    }

    void start() {
        const fs::path etc = directory_.path / "etc";
        const std::string cupsd = "/usr/sbin/cupsd";
        if (!fs::exists(cupsd)) {
            failure_ = "cupsd is not installed (scripts/install-deps installs the cups package)";
            return;
        }
        std::vector<std::string> command = {
            cupsd, "-f", "-c", (etc / "cupsd.conf").string(), "-s", (etc / "cups-files.conf").string()};
        std::vector<char*> argv;
        for (auto& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (directory_.path / "log/stderr").c_str(),
                                         O_WRONLY | O_CREAT, 0644);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            failure_ = "cupsd could not be started";
            return;
        }
        running_ = true;
        // It listens within tens of milliseconds; ask every 10 ms for 5 s.
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (accepts(port_)) return;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop();
        failure_ = "cupsd did not start: " + contents(directory_.path / "log/stderr") +
                   contents(directory_.path / "log/error_log");
    }

    TempDirectory directory_;
    int port_;
    pid_t pid_ = -1;
    bool running_ = false;
    std::string failure_;
};

Launch launchOnScheduler(const PrivateScheduler& scheduler, const std::string& destination) {
    Launch launch = launchPrintingTo(destination);
    launch.setEnvironment("CUPS_SERVER", scheduler.server());
    return launch;
}

struct PrintingThroughTheScheduler : ::testing::Test {
    void SetUp() override {
        if (!scheduler.running())
            GTEST_SKIP() << "no print scheduler of the test's own: " << scheduler.startFailure();
        ASSERT_TRUE(scheduler.addPdfQueue());
    }
    PrivateScheduler scheduler;
};

std::string pdfText(const fs::path& pdf) {
    return runCommand({"pdftotext", "-layout", pdf.string(), "-"}).out;
}

// The form reaches the PDF whole: every line with words on it, in order,
// with the blank lines between them. Each PDF is removed once read, so the
// job's is the only one there.
void expectFormInPdf(PrivateScheduler& scheduler, const Launch& launch, std::size_t jobsBefore) {
    PtyTerminal terminal(launch);
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    const Printing printing = printForm(terminal);
    EXPECT_FALSE(printing.faultShown) << terminal.screenText();
    EXPECT_TRUE(printing.menuAfter) << terminal.screenText();
    std::printf("[ measured ] the form sent to the scheduler in %.3f s\n", printing.seconds);

    const auto start = steady_clock::now();
    const auto completed = [&] {
        const std::string jobs = scheduler.completedJobs();
        return static_cast<std::size_t>(std::count(jobs.begin(), jobs.end(), '\n'));
    };
    while (completed() <= jobsBefore && steady_clock::now() - start < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GT(completed(), jobsBefore) << "the job did not complete: " << scheduler.unfinishedJobs();
    const std::vector<fs::path> pdfs = scheduler.pdfs();
    ASSERT_EQ(pdfs.size(), 1U) << "not one PDF in " << scheduler.pdfDirectory();
    const fs::path& pdf = pdfs.front();

    // The text of the PDF keeps the lines and the blank lines between them;
    // it drops the blank lines above the first words and folds runs of blanks.
    const auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::string joined;
        for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
        return joined;
    };
    std::vector<std::string> expected;
    std::vector<std::string> got;
    std::istringstream form(orderFormBytes());
    for (std::string line; std::getline(form, line, '\n');) expected.push_back(words(line));
    expected.pop_back();  // the form feed
    std::istringstream text(pdfText(pdf));
    for (std::string line; std::getline(text, line);) got.push_back(words(line));
    while (!expected.empty() && expected.front().empty()) expected.erase(expected.begin());
    while (!got.empty() && got.front().empty()) got.erase(got.begin());
    while (!got.empty() && got.back().empty()) got.pop_back();
    while (!expected.empty() && expected.back().empty()) expected.pop_back();
    EXPECT_EQ(got, expected) << pdfText(pdf);
    EXPECT_EQ(expected.size(), 19U) << "the form from the publisher's name to the city line";
    fs::remove(pdf);
}

TEST_F(PrintingThroughTheScheduler, TheFormBecomesAPdfOnTheNamedQueueAndOnTheDefault) {
    expectFormInPdf(scheduler, launchOnScheduler(scheduler, std::string("cups:") + PrivateScheduler::queue),
                    0);
    // The default destination is the one LPDEST names.
    Launch byDefault = launchOnScheduler(scheduler, "cups");
    byDefault.setEnvironment("LPDEST", PrivateScheduler::queue);
    expectFormInPdf(scheduler, byDefault, 1);
}

// A stopped queue holds a job without any call failing, and one that
// rejects jobs refuses it: both are not ready before a job is made.
TEST_F(PrintingThroughTheScheduler, AStoppedOrRejectingQueueShowsTheFaultAndLeavesNoJob) {
    const std::string queue = PrivateScheduler::queue;
    for (const auto& [stopIt, restartIt] :
         {std::pair<std::string, std::string>{"cupsdisable", "cupsenable"},
          std::pair<std::string, std::string>{"cupsreject", "cupsaccept"}}) {
        ASSERT_TRUE(scheduler.admin({stopIt, queue}));
        PtyTerminal terminal(launchOnScheduler(scheduler, "cups:" + queue));
        ASSERT_TRUE(reachPrintingPrompt(terminal));
        const Printing printing = printForm(terminal);
        EXPECT_TRUE(printing.faultShown) << stopIt << "\n" << terminal.screenText();
        EXPECT_TRUE(printing.menuAfter) << stopIt << "\n" << terminal.screenText();
        EXPECT_EQ(scheduler.unfinishedJobs(), "") << stopIt;
        std::printf("[ measured ] %s: fault screen after %.3f s\n", stopIt.c_str(), printing.seconds);
        ASSERT_TRUE(scheduler.admin({restartIt, queue}));
    }
}

// The scheduler gone, an unknown queue, no default destination: each is the
// same fault screen, and each within a few seconds.
TEST_F(PrintingThroughTheScheduler, NoSchedulerNoSuchQueueOrNoDefaultShowTheFault) {
    struct Case {
        const char* name;
        std::string destination;
        bool stopScheduler;
    };
    const Case cases[] = {
        {"no such queue", "cups:NoSuchQueue", false},
        {"no default destination", "cups", false},
        {"scheduler stopped", std::string("cups:") + PrivateScheduler::queue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stopScheduler) scheduler.stop();
        const auto seconds = secondsToThePrintingFault(c.destination, scheduler.server());
        ASSERT_TRUE(seconds);
        EXPECT_LT(*seconds, 10.0);
        std::printf("[ measured ] %s: fault screen after %.3f s\n", c.name, *seconds);
    }
}

// A scheduler that takes the connection and never answers, as a hung one
// does: the program gives up after a few seconds instead of a minute.
TEST(PrintingThroughASilentScheduler, GivesUpWithinSecondsAndShowsTheFault) {
    const LoopbackListener listener = listenOnLoopback();
    ASSERT_GE(listener.fd, 0) << "no loopback port to listen on";

    const auto seconds = secondsToThePrintingFault("cups", "127.0.0.1:" + std::to_string(listener.port));
    close(listener.fd);
    ASSERT_TRUE(seconds);
    EXPECT_LT(*seconds, 10.0) << "waited as long as the library's own look-ups do";
    std::printf("[ measured ] a scheduler that never answers: fault screen after %.3f s\n", *seconds);
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A failed print leaves the printer able to print: once the queue takes jobs
// again, the next form in the same run becomes a job that completes. The
// queue prints into /dev/null, so that no PDF of this test's lands beside
// another test's.
TEST(PrintingThroughTheSchedulerAgain, AfterAFaultTheNextFormPrintsOnceTheQueueTakesJobs) {
    PrivateScheduler scheduler;
    if (!scheduler.running())
        GTEST_SKIP() << "no print scheduler of the test's own: " << scheduler.startFailure();
    const std::string queue = "Discard";
    ASSERT_TRUE(scheduler.admin({"lpadmin", "-p", queue, "-E", "-v", "file:/dev/null"}));
    ASSERT_TRUE(scheduler.admin({"cupsreject", queue}));
    PtyTerminal terminal(launchOnScheduler(scheduler, "cups:" + queue));
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    const Printing refused = printForm(terminal);
    EXPECT_TRUE(refused.faultShown) << terminal.screenText();
    ASSERT_TRUE(refused.menuAfter) << terminal.screenText();

    ASSERT_TRUE(scheduler.admin({"cupsaccept", queue}));
    ASSERT_TRUE(reachPrintingPrompt(terminal, false));
    const Printing printed = printForm(terminal);
    EXPECT_FALSE(printed.faultShown) << terminal.screenText();
    EXPECT_TRUE(printed.menuAfter) << terminal.screenText();
    const auto start = steady_clock::now();
    while (lineCount(scheduler.completedJobs(queue)) < 1 &&
           steady_clock::now() - start < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(lineCount(scheduler.completedJobs(queue)), 1U);
}

// A scheduler that takes the job and the start of its document, then fails
// the document while it is still coming or once it has all come, and stays
// up: the form is not printed, and the job it made is cancelled, not left
// behind. The form is 585 bytes; 200 of them is the middle of its lines.
TEST(PrintingThroughAFailingScheduler, AFaultInTheDocumentShowsTheFaultAndCancelsTheJob) {
    const struct {
        const char* name;
        FailingScheduler::Fault fault;
    } cases[] = {
        {"an IPP error before the first line has come", {0, false}},
        {"an IPP error in the middle of the form", {200, false}},
        {"an IPP error once the whole form has come", {FailingScheduler::atTheEnd, false}},
        {"an HTTP error in the middle of the form", {200, true}},
        {"an HTTP error once the whole form has come", {FailingScheduler::atTheEnd, true}},
    };
    // The library looks the queue up as often as it likes; the job's own
    // operations are these.
    const std::vector<std::string> expected = {"Create-Job", "Send-Document",
                                               "Cancel-Job " + std::to_string(FailingScheduler::jobId)};
    const auto jobOperations = [](std::vector<std::string> operations) {
        std::erase(operations, "Get-Printer-Attributes");
        return operations;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingScheduler scheduler(c.fault);
        const auto seconds = secondsToThePrintingFault("cups:Form", scheduler.server());
        ASSERT_TRUE(seconds);
        EXPECT_EQ(jobOperations(scheduler.operations()), expected);
        std::printf("[ measured ] %s: fault screen after %.3f s\n", c.name, *seconds);
    }
}

// ---- while the printer waits ----

// A scheduler that takes the connection and then answers one header line
// each interval (a second unless told) for as long as it is asked, so that
// no wait of the spooler's ever passes in silence.
class TricklingScheduler {
public:
    explicit TricklingScheduler(std::chrono::milliseconds interval = std::chrono::seconds(1))
        : interval_(interval) {
        const LoopbackListener listener = listenOnLoopback();
        listener_ = listener.fd;
        port_ = listener.port;
        if (pipe2(stop_, O_CLOEXEC) != 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~TricklingScheduler() {
        if (thread_.joinable()) {
            static_cast<void>(::write(stop_[1], "x", 1));
            thread_.join();
        }
        for (const int fd : {listener_, stop_[0], stop_[1]}) close(fd);
    }
    TricklingScheduler(const TricklingScheduler&) = delete;
    TricklingScheduler& operator=(const TricklingScheduler&) = delete;

    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    struct Client {
        int fd;
        int linesSent;
    };

    void serve() {
        std::vector<Client> clients;
        auto nextLine = steady_clock::now() + interval_;
        for (;;) {
            std::vector<pollfd> watched = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Client& client : clients) watched.push_back({client.fd, POLLIN, 0});
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextLine - steady_clock::now());
            poll(watched.data(), watched.size(), static_cast<int>(std::max<std::int64_t>(0, wait.count())));
            if (watched[0].revents != 0) break;
            if ((watched[1].revents & POLLIN) != 0)
                clients.push_back({accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC), 0});
            for (std::size_t i = 2; i < watched.size(); ++i) {
                char request[4096];
                if (watched[i].revents != 0 && read(watched[i].fd, request, sizeof request) <= 0) {
                    close(watched[i].fd);
                    std::erase_if(clients, [&](const Client& client) { return client.fd == watched[i].fd; });
                }
            }
            if (steady_clock::now() < nextLine) continue;
            nextLine += interval_;
            for (Client& client : clients) {
                const std::string line = client.linesSent++ == 0
                                             ? "HTTP/1.1 200 OK\r\n"
                                             : "X-Line: " + std::to_string(client.linesSent) + "\r\n";
                send(client.fd, line.data(), line.size(), MSG_NOSIGNAL);
            }
        }
        for (const Client& client : clients) close(client.fd);
    }

    std::chrono::milliseconds interval_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

// A line a second leaves the spooler's waits silent for most of each
// second; a line every 10 ms never lets one of its 25 ms slices pass in
// silence, so only the watch over the connection ends that exchange.
class PrintingThroughATricklingScheduler : public ::testing::TestWithParam<int> {};

TEST_P(PrintingThroughATricklingScheduler, GivesUpByItsDeadlineAndShowsTheFault) {
    TricklingScheduler scheduler{std::chrono::milliseconds(GetParam())};
    const auto seconds = secondsToThePrintingFault("cups", scheduler.server());
    ASSERT_TRUE(seconds);
    EXPECT_LT(*seconds, 8.0) << "an exchange may take 5 s at most";
    std::printf("[ measured ] a scheduler that trickles a line every %d ms: fault screen after %.3f s\n",
                GetParam(), *seconds);
}

INSTANTIATE_TEST_SUITE_P(LineInterval, PrintingThroughATricklingScheduler, ::testing::Values(1000, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "ALineEvery" + std::to_string(info.param) + "ms";
                         });

// A FIFO whose reader is there but takes nothing: the test holds both ends
// and fills the pipe, so the program's first line waits for room.
struct FullFifo {
    explicit FullFifo(const fs::path& at) : path(at) {
        mkfifo(path.c_str(), 0600);
        fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        static_cast<void>(::write(fd, block.data(), 1));  // the last byte of room
    }
    ~FullFifo() { close(fd); }
    fs::path path;
    int fd = -1;
};

// The two printers that hold the program: a device that takes nothing (for
// 3 s) and a scheduler that trickles (for 5 s).
struct SlowPrinters {
    TempDirectory directory;
    FullFifo device{directory.path / "printer"};
    TricklingScheduler scheduler;

    Launch launch(bool toScheduler) const {
        Launch launch = launchPrintingTo(toScheduler ? std::string("cups") : device.path.string());
        launch.setEnvironment("CUPS_SERVER", scheduler.server());
        return launch;
    }
};

const char* nameOf(bool toScheduler) {
    return toScheduler ? "a scheduler that trickles" : "a device that takes nothing";
}

// Enter at the prompt, then the moment the Esc line has gone: the printer
// is being waited for.
::testing::AssertionResult startPrinting(PtyTerminal& terminal) {
    if (const auto prompt = reachPrintingPrompt(terminal); !prompt) return prompt;
    terminal.send("\r");
    const auto printing = [&] {
        const std::string screen = terminal.screenText();
        return screen.find("Press Esc. to Cancel.") == std::string::npos &&
               screen.find("Your Printer is not ready.") == std::string::npos;
    };
    if (terminal.waitUntil(printing)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not printing:\n" << terminal.screenText();
}

// "Printing..." is shown and blinks for as long as the printer keeps the
// program waiting, and keys typed meanwhile are kept: the space answers the
// fault screen and the P plays a hand from the menu.
TEST(PrintingWhileThePrinterWaits, PrintingBlinksAndTypedKeysAreKept) {
    SlowPrinters printers;
    for (const bool toScheduler : {false, true}) {
        SCOPED_TRACE(nameOf(toScheduler));
        PtyTerminal terminal(printers.launch(toScheduler));
        ASSERT_TRUE(startPrinting(terminal));
        const auto shown = [&] { return terminal.row(8).find("Printing...") != std::string::npos; };
        const auto hidden = [&] {
            return terminal.row(8).find_first_not_of(' ') == std::string::npos &&
                   terminal.screenText().find("Your Printer is not ready.") == std::string::npos;
        };
        for (int change = 0; change < 2; ++change) {
            EXPECT_TRUE(terminal.waitUntil(shown, std::chrono::milliseconds(1500))) << terminal.screenText();
            EXPECT_TRUE(terminal.waitUntil(hidden, std::chrono::milliseconds(1500))) << terminal.screenText();
        }
        terminal.send(" p");
        EXPECT_TRUE(terminal.waitForText("Dealer Wins=", std::chrono::milliseconds(10000)))
            << terminal.screenText();
    }
}

// Every signal that ends the program, and the terminal closed, end it at
// once while either printer holds it, with the signal's exit code and the
// terminal given back.
TEST(PrintingWhileThePrinterWaits, AnEndingSignalEndsTheProgramAtOnce) {
    const struct {
        const char* name;
        int signal;  // 0: the terminal is closed
        int exitCode;
    } endings[] = {{"SIGINT", SIGINT, 130},
                   {"SIGTERM", SIGTERM, 143},
                   {"SIGHUP", SIGHUP, 129},
                   {"SIGQUIT", SIGQUIT, 131},
                   {"terminal closed", 0, 129}};
    SlowPrinters printers;
    for (const bool toScheduler : {false, true}) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(ending.name) + ", " + nameOf(toScheduler));
            PtyTerminal terminal(printers.launch(toScheduler));
            ASSERT_TRUE(startPrinting(terminal));
            // Well inside the printer's wait.
            terminal.waitUntil([] { return false; }, std::chrono::milliseconds(300));
            const auto sent = steady_clock::now();
            if (ending.signal == 0) {
                terminal.hangUp();
            } else {
                terminal.signal(ending.signal);
            }
            const Ending ended = terminal.waitForExit();
            const double seconds = std::chrono::duration<double>(steady_clock::now() - sent).count();
            EXPECT_TRUE(ended.ended);
            EXPECT_EQ(ended.exitCode, ending.exitCode);
            EXPECT_LT(seconds, 1.0);
            if (ending.signal != 0) {
                EXPECT_TRUE(sameTermios(terminal.termiosBefore(), terminal.termiosNow()));
                EXPECT_TRUE(terminal.cursorVisible());
                EXPECT_FALSE(terminal.onAlternateScreen());
            }
            std::printf("[ measured ] %s, %s: ended after %.3f s\n", ending.name, nameOf(toScheduler),
                        seconds);
        }
    }
}

// ---- the spooler's library ----

// The spooler's library is opened by the program when a form first goes to
// a queue; the binary does not name it among the libraries the loader maps
// before main. This check names libcups only.
TEST(SpoolerLibrary, TheBinaryDoesNotNeedIt) {
    const CommandRun dynamic = runCommand({"readelf", "--dynamic", "--wide", TWENTYONE_BINARY});
    ASSERT_EQ(dynamic.exitCode, 0) << "readelf (binutils) could not read the binary";
    std::vector<std::string> needed;
    std::istringstream lines(dynamic.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(NEEDED)") != std::string::npos) needed.push_back(line);
    }
    ASSERT_FALSE(needed.empty()) << dynamic.out;
    for (const std::string& line : needed) EXPECT_EQ(line.find("libcups"), std::string::npos) << line;
}

bool spoolerLibraryMapped(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libcups.so") != std::string::npos) return true;
    }
    return false;
}

// Not at the title, the menu or a form printed to a path; a form sent to a
// queue opens it (here a scheduler that is not there: the fault screen).
TEST(SpoolerLibrary, IsOpenedOnlyWhenAFormGoesToAQueue) {
    TempDirectory directory;
    {
        PtyTerminal terminal(launchPrintingTo(directory.path / "form.txt"));
        ASSERT_TRUE(reachPrintingPrompt(terminal));
        EXPECT_FALSE(spoolerLibraryMapped(terminal.programPid()));
        const Printing printing = printForm(terminal);
        EXPECT_FALSE(printing.faultShown) << terminal.screenText();
        ASSERT_TRUE(printing.menuAfter) << terminal.screenText();
        EXPECT_FALSE(spoolerLibraryMapped(terminal.programPid()));
    }
    const LoopbackListener listener = listenOnLoopback();
    ASSERT_GE(listener.fd, 0) << "no loopback port";
    close(listener.fd);  // nobody listens there now
    Launch launch = launchPrintingTo("cups");
    launch.setEnvironment("CUPS_SERVER", "127.0.0.1:" + std::to_string(listener.port));
    PtyTerminal terminal(launch);
    ASSERT_TRUE(reachPrintingPrompt(terminal));
    EXPECT_FALSE(spoolerLibraryMapped(terminal.programPid()));
    const Printing printing = printForm(terminal);
    EXPECT_TRUE(printing.faultShown) << terminal.screenText();
    ASSERT_TRUE(printing.menuAfter) << terminal.screenText();
    EXPECT_TRUE(spoolerLibraryMapped(terminal.programPid()));
}

// Every row at its full width, one after the other: a line longer than the
// terminal reads whole across its wraps.
std::string screenAsOneLine(PtyTerminal& terminal) {
    std::string text;
    for (int row = 1; row <= terminal.rows(); ++row) {
        std::string line = terminal.row(row);
        line.resize(static_cast<std::size_t>(terminal.columns()), ' ');
        text += line;
    }
    return text;
}

// The file this process mapped for a library it has loaded.
std::string loadedLibraryFile(const char* name) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return "";
    link_map* map = nullptr;
    const std::string file = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? map->l_name : "";
    dlclose(handle);
    return file;
}

// A host without the spooler's library has a printer that is not ready: the
// fault screen, the menu after a key, and the program goes on to its normal
// end, where one line says why. The library is hidden behind files of its
// names found first on LD_LIBRARY_PATH: files that are not libraries, or a
// library that is not the spooler's. The queue takes jobs, so that the
// library itself prints there (the last case).
TEST(PrintingWithoutTheSpoolersLibrary, IsNotReadyAndTheMenuFollows) {
    const std::string noLibraryLine =
        "twentyone: the order form could not be printed: the print spooler's library (libcups.so.2) cannot "
        "be "
        "loaded; install the Debian package libcups2";
    PrivateScheduler scheduler;
    if (!scheduler.running())
        GTEST_SKIP() << "no print scheduler of the test's own: " << scheduler.startFailure();
    const std::string queue = "Discard";
    ASSERT_TRUE(scheduler.admin({"lpadmin", "-p", queue, "-E", "-v", "file:/dev/null"}));
    const std::string mathLibrary = loadedLibraryFile("libm.so.6");
    ASSERT_FALSE(mathLibrary.empty());
    TempDirectory directory;
    const fs::path notLibraries = directory.path / "not-libraries";
    const fs::path otherLibrary = directory.path / "another-library";
    fs::create_directories(notLibraries);
    fs::create_directories(otherLibrary);
    for (const char* name : {"libcups.so.2", "libcups.so"}) {
        std::ofstream(notLibraries / name) << "not a shared library\n";
        fs::create_symlink(mathLibrary, otherLibrary / name);
    }
    const struct {
        const char* name;
        std::string libraryPath;
        bool ready;
    } cases[] = {
        {"files of its names that are not libraries", notLibraries.string(), false},
        {"a library of its names without the spooler's functions", otherLibrary.string(), false},
        {"the spooler's own library", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch = launchOnScheduler(scheduler, "cups:" + queue);
        if (!c.libraryPath.empty()) launch.setEnvironment("LD_LIBRARY_PATH", c.libraryPath);
        PtyTerminal terminal(launch);
        ASSERT_TRUE(reachPrintingPrompt(terminal));
        const Printing printing = printForm(terminal);
        EXPECT_EQ(printing.faultShown, !c.ready) << terminal.screenText();
        ASSERT_TRUE(printing.menuAfter) << terminal.screenText();
        terminal.send("q");
        EXPECT_EQ(terminal.waitForExit().exitCode, 0);
        // Once the terminal is back, one line says why and what to install.
        EXPECT_EQ(screenAsOneLine(terminal).find(noLibraryLine) != std::string::npos, !c.ready)
            << terminal.screenText();
    }
}

}  // namespace
}  // namespace twentyone::e2e
