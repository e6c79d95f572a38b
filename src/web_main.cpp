// twentyone in a web page: the page's devices, then the same game as the
// terminal's. The words after the program's name (the page's ?mode=) are the
// mode text. At the end the picture stays on the canvas and the decisions'
// report goes to standard output, which the page shows below it.
//
// The page's history buttons run the program again beside the game, each in
// an instance of its own (host.js), with one word: --progress and --plan
// write what `twentyone --progress` (without colour) and `--plan` print,
// --csv the decisions' CSV of `--progress --csv`, and --load-csv puts the
// file the learner chose in place of the history; a file that cannot be
// loaded is one line on standard error, the history left as it was.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/web/program_end.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_history.h"
#include "platform/web/web_host.h"
#include "platform/web/web_printer.h"
#include "platform/web/web_speaker.h"
#include "platform/web/web_terminal.h"
#include "rules/drill_cell.h"
#include "rules/first_choice.h"
#include "rules/odds.h"
#include "session/decision_report.h"
#include "session/decisions_csv_reading.h"
#include "session/drill_plan.h"
#include "session/progress_report.h"
#include "session/run_program.h"

namespace {

using namespace twentyone;
using namespace twentyone::platform;

constexpr int planCells = 20;  // as --plan without a number

int loadCsv() {
    const DecisionsCsvReading reading = readDecisionsCsv(uploadedText());
    if (!reading.error.empty()) {
        std::fprintf(stderr, "The file was not loaded (%s); the history is as it was.\n",
                     reading.error.c_str());
        return 1;
    }
    if (!replaceStoredHistory(reading.runs)) {
        std::fputs("The browser did not keep the file's history; the history is as it was.\n", stderr);
        return 1;
    }
    std::size_t decisions = 0;
    for (const PastRun& run : reading.runs) decisions += run.decisions.size();
    std::printf("The history now holds the file's %zu decisions of %zu runs.\n", decisions,
                reading.runs.size());
    return 0;
}

std::optional<int> runHistoryCommand(const std::string& command) {
    if (command == "--load-csv") return loadCsv();
    if (command != "--progress" && command != "--plan" && command != "--csv") return std::nullopt;
    const std::vector<FirstChoice> choices = firstChoicesOf(WebHistory(false).pastRuns());
    const double now = web_unix_seconds();
    std::string text;
    if (command == "--csv") {
        text = decisionsCsv(choices);
    } else {
        const OddsTable odds = computeOdds();
        text = command == "--plan" ? drillPlan(choices, drillCosts(odds), now, planCells)
                                   : progressReport(choices, odds, now, false);
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (const auto exitCode = runHistoryCommand(argv[1])) return *exitCode;
    }
    WebClock clock;
    WebTerminal terminal(clock);
    WebSpeaker speaker(clock);
    WebPrinter printer;
    Console console(Devices{terminal, clock, speaker, printer},
                    std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    RunRecord run;
    SessionRecord session;
    WebHistory history(run.drill);
    onProgramExit([&run](int exitCode) {
        if (exitCode == 0) std::fputs(("\n" + decisionReport(run)).c_str(), stdout);
    });
    runProgram(console, run, session, history);
}
