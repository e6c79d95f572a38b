// twentyone: options, the host's devices, then the game; and the one way
// out, which gives the terminal back whatever ended the program.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "console/console.h"
#include "platform/first_frame_hook.h"
#include "platform/history/history_reader.h"
#include "platform/history/sqlite_history.h"
#include "platform/options.h"
#include "platform/pending_work_hook.h"
#include "platform/printer/cups_library.h"
#include "platform/printer/cups_printer.h"
#include "platform/printer/file_printer.h"
#include "platform/sound/mute_speaker.h"
#include "platform/sound/sdl_speaker.h"
#include "platform/system_clock.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/window/sdl_window.h"
#include "rules/casino_chart_text.h"
#include "rules/drill_cell.h"
#include "rules/first_choice.h"
#include "rules/odds.h"
#include "rules/rules_list.h"
#include "session/casino_run_program.h"
#include "session/decision_log.h"
#include "session/decision_report.h"
#include "session/drill_plan.h"
#include "session/history_line.h"
#include "session/progress_report.h"
#include "session/run_program.h"

namespace {

using namespace twentyone;
using namespace twentyone::platform;

constexpr int usageErrorCode = 2;
constexpr int failureCode = 1;
constexpr int lostTerminalCode = exitCodeOf(SIGHUP);

// Whatever went to standard output must have got there: a full disk, a
// closed descriptor or a terminal that went away is one line on standard
// error and a failure, never a silent success. A terminal that is gone
// (EIO) ends as a hang-up would.
int outputChecked(int exitCode) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return exitCode;
    const int error = errno;
    std::fprintf(stderr, "twentyone: cannot write to standard output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    if (exitCode != 0) return exitCode;
    return error == EIO ? lostTerminalCode : failureCode;
}

std::unique_ptr<Printer> printerFor(const std::string& destination, PrinterWait& wait) {
    // The spooler, or else a path (a file or a device), never a command.
    if (destination == "cups") return std::make_unique<CupsPrinter>(std::nullopt, cupsLibraryFiles, wait);
    if (destination.starts_with("cups:"))
        return std::make_unique<CupsPrinter>(destination.substr(5), cupsLibraryFiles, wait);
    return std::make_unique<FilePrinter>(destination, wait);
}

// The learner's history, unless --no-history says to keep none or neither
// XDG_STATE_HOME nor HOME names a state folder (then, without a word).
std::optional<std::filesystem::path> historyFileFor(const Options& options) {
    if (options.noHistory) return std::nullopt;
    return historyPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

// The history for --progress and --plan, read-only. No history at all is
// one line on standard output and a success; a history that cannot be read
// is one line on standard error and a failure: either way the exit code,
// and otherwise the runs.
std::variant<int, std::vector<PastRun>> historyForReport() {
    const auto file = historyPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!file) {
        std::puts(
            "No history: neither XDG_STATE_HOME nor HOME is set to a full path, so no decisions are kept.");
        return outputChecked(0);
    }
    HistoryReading reading = readHistory(*file);
    if (reading.outcome == HistoryReading::Outcome::fault) {
        std::fprintf(stderr, "twentyone: the history at %s: %s\n", file->c_str(), reading.fault.c_str());
        return failureCode;
    }
    return std::move(reading.runs);
}

// --progress (or its decisions as CSV) and --plan, at the clock's time now.
int showReport(const Options& options) {
    auto history = historyForReport();
    if (const int* exitCode = std::get_if<int>(&history)) return *exitCode;
    const std::vector<FirstChoice> choices = firstChoicesOf(std::get<std::vector<PastRun>>(history));
    SystemClock clock;
    const auto now = static_cast<double>(clock.unixSeconds());
    const OddsTable odds = computeOdds();
    std::string text;
    if (options.plan > 0) {
        text = drillPlan(choices, drillCosts(odds), now, options.plan);
    } else if (options.csv) {
        text = decisionsCsv(choices);
    } else {
        text = progressReport(
            choices, odds, now,
            progressInColour(isatty(STDOUT_FILENO) != 0, std::getenv("NO_COLOR"), std::getenv("TERM")));
    }
    std::fputs(text.c_str(), stdout);
    return outputChecked(0);
}

// --strategy, and --odds with --rules: the casino game's chart or the
// values behind it, for the rules given or the defaults.
int showCasinoStrategy(const Options& options) {
    const casino::RulesReading reading =
        options.rulesList ? casino::readRulesList(*options.rulesList) : casino::RulesReading{};
    if (!reading.error.empty()) {
        std::fprintf(stderr, "twentyone: %s\nTry 'twentyone --help'.\n", reading.error.c_str());
        return usageErrorCode;
    }
    const casino::CasinoStrategy strategy = casino::computeStrategy(reading.rules);
    const std::string text =
        options.strategy ? casino::strategyText(strategy) : casino::casinoOddsText(strategy);
    std::fputs(text.c_str(), stdout);
    return outputChecked(0);
}

// A usage error in the options that concern the casino game, or empty.
std::string casinoOptionsError(const Options& options) {
    if (options.strategy && options.odds) return "--strategy and --odds: one at a time";
    const bool casinoGame = options.rulesList && !options.strategy && !options.odds;
    if (casinoGame && options.drill) return "--drill is not in the casino game yet: --rules plays without it";
    if (casinoGame && modeOf(commandArgumentOf(options.modeWords)) == Mode::automatic)
        return "the casino game has no mode A that plays by itself";
    if (casinoGame) {
        const casino::RulesReading reading = casino::readRulesList(*options.rulesList);
        if (!reading.error.empty()) return reading.error;
    }
    return {};
}

// The game on the terminal or in the window: either is a Terminal, the
// printer's wait and the bell, and gives itself back with restore().
template <typename Host>
int playOn(Host& terminal, Clock& clock, const Options& options) {
    // --mute loads no sound library and opens no sound device at all; the
    // sound card's speaker starts to once the first frame is out.
    MuteSpeaker mute;
    std::optional<SdlSpeaker> sound;
    if (!options.mute) sound.emplace(clock, terminal);
    Speaker& speaker = sound ? static_cast<Speaker&>(*sound) : mute;
    FirstFrameHook shown(terminal, [&sound] {
        if (sound) sound->openDevice();
    });
    const auto printer = printerFor(options.printer, terminal);
    NoDecisionLog noHistory;
    std::optional<SqliteHistory> history;
    if (const auto file = historyFileFor(options)) history.emplace(*file, clock, options.drill);
    DecisionLog& decisionLog = history ? static_cast<DecisionLog&>(*history) : noHistory;
    // Decisions locked out by another run are tried again while keys are
    // waited for.
    NoPendingWork nothingPending;
    PendingWorkHook waits(shown, clock, history ? static_cast<PendingWork&>(*history) : nothingPending,
                          historyRetrySeconds);
    Console console(Devices{waits, clock, speaker, *printer}, options.modeWords);
    RunRecord run;
    run.drill = options.drill;
    SessionRecord session;
    try {
        if (options.rulesList) {
            runCasinoProgram(console, casino::readRulesList(*options.rulesList).rules, run, session);
        }
        runProgram(console, run, session, decisionLog);
    } catch (const ProgramExit& exit) {
        if (history) history->flush(exit.exitCode == 0 ? historyEndOfRunTries : 1);
        terminal.restore(exit.exitCode == 0 ? &console.screen() : nullptr);
        // Below the verdict, after an empty line: the player's decisions, and
        // the history's lines when there is one in use: this run against the level before it
        // (the automatic mode keeps none, so it has none to speak of).
        if (exit.exitCode == 0) {
            std::string report = "\n" + decisionReport(run);
            if (history && history->fault().empty() && run.mode != Mode::automatic)
                report += historyLine(history->pastRuns(), history->runNumber());
            std::fputs(report.c_str(), stdout);
        }
        const int exitCode = outputChecked(exit.exitCode);
        // A history that could not be kept, or read back for the drill or the
        // report, says so once the terminal is back, and so does a spooler's
        // library that was not there for a form.
        if (history && !history->fault().empty()) {
            std::fprintf(stderr, "%s\n", history->fault().c_str());
        } else if (history && !history->readFault().empty()) {
            std::fprintf(stderr, "%s\n", history->readFault().c_str());
        }
        if (const auto* spooler = dynamic_cast<const CupsPrinter*>(printer.get());
            spooler != nullptr && !spooler->fault().empty())
            std::fprintf(stderr, "%s\n", spooler->fault().c_str());
        return exitCode;
    }
}

int play(const Options& options) {
    SystemClock clock;
    if (options.window) {
        SdlWindow window(clock);
        return playOn(window, clock, options);
    }
    CursesTerminal terminal(clock);
    return playOn(terminal, clock, options);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    // A drill is ordinary play: the mode that plays by itself has no learner.
    const std::string error = options.drill && modeOf(commandArgumentOf(options.modeWords)) == Mode::automatic
                                  ? "--drill is ordinary play, not the mode A that plays by itself"
                                  : options.error;
    const std::string casinoError = error.empty() ? casinoOptionsError(options) : std::string();
    if (!error.empty() || !casinoError.empty()) {
        std::fprintf(stderr, "twentyone: %s\nTry 'twentyone --help'.\n", (error + casinoError).c_str());
        return usageErrorCode;
    }
    if (options.help) {
        std::fputs(usageText, stdout);
        return outputChecked(0);
    }
    if (options.version) {
        std::puts(versionText);
        return outputChecked(0);
    }
    if (options.strategy || (options.odds && options.rulesList)) return showCasinoStrategy(options);
    if (options.odds) {
        std::fputs(oddsText(computeOdds()).c_str(), stdout);
        return outputChecked(0);
    }
    if (options.csv && !options.progress) {
        std::fputs("twentyone: --csv goes with --progress\nTry 'twentyone --help'.\n", stderr);
        return usageErrorCode;
    }
    if (options.progress || options.plan > 0) return showReport(options);
    // The window needs no terminal: its verdict and report go to standard
    // output, whatever that is.
    if (!options.window && (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)) {
        std::fputs("twentyone: needs a terminal: standard input and output must both be a terminal\n",
                   stderr);
        return failureCode;
    }
    std::setlocale(LC_ALL, "");
    try {
        const int exitCode = play(options);
        // A signal that came after the verdict, while the end waited for the
        // last tone, still ends the program with its own code.
        const int lateSignal = SignalPipe::endingSignal();
        return exitCode == 0 && lateSignal != 0 ? exitCodeOf(lateSignal) : exitCode;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "twentyone: %s\n", error.what());
        return failureCode;
    }
}
