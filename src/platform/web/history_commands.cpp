#include "platform/web/history_commands.h"

#include <cstdio>
#include <vector>

#include "platform/web/web_history.h"
#include "platform/web/web_host.h"
#include "rules/drill_cell.h"
#include "rules/first_choice.h"
#include "rules/odds.h"
#include "session/decisions_csv_reading.h"
#include "session/drill_plan.h"
#include "session/progress_report.h"

namespace twentyone::platform {
namespace {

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

}  // namespace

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

}  // namespace twentyone::platform
