// The options that answer without a game, and the refusals of a program
// that has no usable terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "pty_terminal.h"

namespace twentyone::e2e {
namespace {

struct PlainRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Where standard output goes: a pipe the test reads, a device that is
// always full, or nowhere (closed).
enum class Output { pipe, full, closed };

// Runs the program with stdin from /dev/null and stdout and stderr into
// pipes: no terminal anywhere.
PlainRun runWithoutTerminal(const std::vector<std::string>& arguments, Output output = Output::pipe) {
    std::vector<std::string> command{TWENTYONE_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    switch (output) {
        case Output::pipe:
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
            break;
        case Output::full:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case Output::closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);

    PlainRun run;
    pollfd watched[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    const auto deadline = std::chrono::steady_clock::now() + defaultTimeout;
    while (spawned == 0 && (watched[0].fd >= 0 || watched[1].fd >= 0)) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= milliseconds::zero() || poll(watched, 2, static_cast<int>(left.count())) <= 0) break;
        for (int i = 0; i < 2; ++i) {
            if (watched[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t length = read(watched[i].fd, buffer, sizeof buffer);
            if (length > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(length));
            } else {
                close(watched[i].fd);
                watched[i].fd = -1;
            }
        }
    }
    for (const auto& w : watched) {
        if (w.fd >= 0) close(w.fd);
    }
    if (spawned != 0) return run;
    int status = 0;
    if (watched[0].fd >= 0 || watched[1].fd >= 0) kill(child, SIGKILL);  // a hung run
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(CommandLine, HelpAndVersionAnswerOnStdoutWithoutATerminal) {
    const PlainRun help = runWithoutTerminal({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(
        help.out.starts_with("Usage: twentyone [--mute] [--no-history] [--drill] [--printer=DEST] [MODE]\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
    // Beyond the options: the keys, the exit codes and where the rest is.
    for (const char* part :
         {"\nKeys: H hit and S stand at a decision", "F1 or 1 the hard chart", "Esc ends the automatic mode",
          "\nExit codes: 0 ", "2 a usage error", "130, 143, 129, 131 ended by Ctrl-C, SIGTERM,\nSIGHUP",
          "\nThe manual: man 6 twentyone\n"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    }

    const PlainRun version = runWithoutTerminal({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              "Twentyonecoachkit 3.2d\nCopyright (c) 2026 The Twentyonecoachkit developers\n"
              "Licence: MIT (free to use, change and share; no warranty)\n");
    EXPECT_EQ(version.err, "");
}

// The odds need no terminal: the table, the rules it was computed for, the
// two values per hand and the cells where the chart is not the best play.
TEST(CommandLine, OddsPrintTheTableWithoutATerminal) {
    const PlainRun run = runWithoutTerminal({"--odds"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* line : {"every 17, soft or hard", "\nhard 16  -.293* -.252* -.211* -.167* -.154* -.475",
                             "\nsoft 21  +.882* +.885*", "playing the chart every hand:     -2.063%",
                             "the best hit-or-stand play:       -2.056%", "\n  soft 18 against an ace: "}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
}

// Output that cannot be written is a failure with its reason, not a silent
// success: a full device and a closed standard output, for each option that
// answers on standard output.
TEST(CommandLine, OutputThatCannotBeWrittenIsOneLineOnStderrAndExitCodeOne) {
    const struct {
        Output output;
        const char* reason;
    } outputs[] = {{Output::full, "No space left on device"}, {Output::closed, "Bad file descriptor"}};
    for (const char* option : {"--odds", "--help", "--version", "--strategy"}) {
        for (const auto& o : outputs) {
            SCOPED_TRACE(std::string(option) + ", " + o.reason);
            const PlainRun run = runWithoutTerminal({option}, o.output);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, std::string("twentyone: cannot write to standard output: ") + o.reason + "\n");
        }
    }
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong) {
    const struct {
        const char* option;
        const char* message;
    } cases[] = {
        {"--x", "twentyone: unknown option '--x'\n"},
        {"--printer=", "twentyone: --printer needs a destination: --printer=DEST\n"},
        {"--printer", "twentyone: --printer needs a destination: --printer=DEST\n"},
    };
    for (const auto& c : cases) {
        const PlainRun run = runWithoutTerminal({c.option});
        EXPECT_EQ(run.exitCode, 2) << c.option;
        EXPECT_EQ(run.out, "") << c.option;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
    }
}

// The casino game's chart needs no terminal: the rules in words and as
// items, the three blocks under the face-up cards, the legend, the house
// edge. Without --rules, the default rules.
TEST(CommandLine, StrategyPrintsTheChartForTheRules) {
    const PlainRun vegas = runWithoutTerminal({"--strategy", "--rules=vegas"});
    EXPECT_EQ(vegas.exitCode, 0);
    EXPECT_EQ(vegas.err, "");
    for (const char* text : {"late surrender,", "(--rules=6d,s17,das,ls,peek,bj=3:2,split4).\n",
                             "\n\nHard\n         2   3   4   5   6   7   8   9  10   A\n5        H   H",
                             "\n16       S   S   S   S   S   H   H  Rh  Rh  Rh\n", "\n\nSoft\n         2   3",
                             "\nA,7      S  Ds  Ds", "\n\nPairs\n         2   3", "\n2,2     Ph  Ph   P",
                             "\n10,10    S   S", "\nA,A      P   P   P", "\nRp surrender, else split\n",
                             "\nHouse edge: 0.331% of each bet, playing this chart\n"}) {
        EXPECT_NE(vegas.out.find(text), std::string::npos) << text << "\n" << vegas.out;
    }
    const PlainRun defaults = runWithoutTerminal({"--strategy"});
    EXPECT_EQ(defaults.exitCode, 0);
    EXPECT_NE(defaults.out.find("(--rules=6d,s17,das,nosurrender,peek,bj=3:2,split4)"), std::string::npos);
    EXPECT_NE(defaults.out.find("\nHouse edge: 0.404% of"), std::string::npos) << defaults.out;
}

// --odds with --rules: every play's value in every cell for those rules,
// the chart's play marked; --odds alone stays the endless supply's table.
TEST(CommandLine, OddsWithRulesPrintEveryPlaysValue) {
    const PlainRun run = runWithoutTerminal({"--odds", "--rules=european"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* text : {"(--rules=6d,s17,das,nosurrender,enhc,", "\nStanding\n",
                             "\nHitting (one card, then the best play on)\n", "\nDoubling\n", "\nSplitting\n",
                             "\nA,A ", "playing the chart:", "House edge: 0.515%"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("Surrendering"), std::string::npos) << "no surrender in these rules";
    EXPECT_NE(runWithoutTerminal({"--odds", "--rules=vegas"}).out.find("\nSurrendering\n"),
              std::string::npos);
}

// A fault in the rules is one line naming it; the rules without anything to
// show them in say where they work.
TEST(CommandLine, RulesThatCannotBeUsedAreUsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--strategy", "--rules=6d,7d"}, "twentyone: --rules: unknown item '7d'\n"},
        {{"--odds", "--rules=s17,h17"}, "twentyone: --rules: 'h17' contradicts 's17'\n"},
        {{"--strategy", "--rules=vegas,enhc"}, "twentyone: --rules: 'ls' (from 'vegas') contradicts 'enhc'"},
        {{"--strategy", "--rules="}, "twentyone: --rules needs a list of rules: --rules=LIST\n"},
        {{"--rules=vegas", "--drill"},
         "twentyone: --drill is not in the casino game yet: --rules plays without it\n"},
        {{"--rules=vegas", "A"}, "twentyone: the casino game has no mode A that plays by itself\n"},
        {{"--rules=vegas,7d", "--window", "H"}, "twentyone: --rules: unknown item '7d'\n"},
        {{"--strategy", "--odds"}, "twentyone: --strategy and --odds: one at a time\n"},
    };
    for (const auto& c : cases) {
        const PlainRun run = runWithoutTerminal(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments[0];
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
    }
}

// The mode text is read as the game reads it: "a", or an A after blanks,
// is the mode that plays by itself, which a drill cannot be.
TEST(CommandLine, ADrillInTheModeThatPlaysByItselfIsAUsageError) {
    const std::vector<std::string> cases[] = {{"--drill", "A"}, {"a", "--drill"}, {"--drill", "", "A"}};
    for (const auto& arguments : cases) {
        const PlainRun run = runWithoutTerminal(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << arguments[1];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "twentyone: --drill is ordinary play, not the mode A that plays by itself\n"
                  "Try 'twentyone --help'.\n");
    }
    // With any other mode text it goes on, here to the want of a terminal.
    EXPECT_EQ(runWithoutTerminal({"--drill", "H"}).exitCode, 1);
    EXPECT_EQ(runWithoutTerminal({"--drill", "A", "B"}).exitCode, 1);
}

TEST(CommandLine, WithoutATerminalTheProgramSaysSoInOneLine) {
    const PlainRun run = runWithoutTerminal({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "") << "nothing is drawn into a pipe";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
}

// On a terminal, but with the output sent elsewhere: still no drawing.
TEST(CommandLine, OutputAwayFromTheTerminalIsRefused) {
    Launch launch;
    launch.wrapper = {"sh", "-c", "exec \"$0\" >/dev/null"};
    PtyTerminal terminal(launch);
    EXPECT_EQ(terminal.waitForExit().exitCode, 1);
    EXPECT_EQ(terminal.row(1),
              "twentyone: needs a terminal: standard input and output must both be a terminal");
    EXPECT_EQ(terminal.row(2), "");
}

TEST(CommandLine, UnknownOrMissingTerminalTypeIsExplained) {
    struct Case {
        const char* term;  // nullptr: TERM not set
        std::string message;
    };
    const Case cases[] = {
        {"no-such-terminal", "the terminal type \"no-such-terminal\" is unknown"},
        {nullptr, "TERM is not set"},
    };
    for (const auto& c : cases) {
        Launch launch;
        if (c.term == nullptr) {
            launch.environment.erase("TERM");
        } else {
            launch.setEnvironment("TERM", c.term);
        }
        PtyTerminal terminal(launch);
        EXPECT_EQ(terminal.waitForExit().exitCode, 1) << (c.term ? c.term : "no TERM");
        EXPECT_NE(terminal.screenText().find(c.message), std::string::npos) << terminal.screenText();
    }
}

}  // namespace
}  // namespace twentyone::e2e
