#include "session/decision_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "rules/chart_cell.h"
#include "rules/chart_text.h"
#include "rules/odds.h"
#include "rules/play_rule.h"

namespace twentyone {

namespace {

constexpr std::size_t mistakesShown = 5;

bool matched(const Decision& decision) { return decision.correctChoice == decision.choice; }

struct Mistakes {
    int count = 0;
    double givenAway = 0;  // per mistake
};

std::string timesText(int count) { return count == 1 ? "once" : std::to_string(count) + " times"; }

}  // namespace

std::string decisionReport(const RunRecord& run) {
    char buffer[200];
    const int hands = run.handsPlayed;
    if (run.mode == Mode::automatic) {
        std::snprintf(buffer, sizeof buffer,
                      "The program played %d hand%s by itself and keeps no decisions of its own.\n", hands,
                      hands == 1 ? "" : "s");
        return buffer;
    }
    // A hand cut short by an Esc is not counted, yet it began in its cell too.
    const bool handDealt = hands > 0 || !run.decisions.empty();
    const std::string drillLine =
        run.drill && handDealt ? "This run was a drill: each hand began in a cell chosen for practice.\n"
                               : "";
    if (run.decisions.empty()) {
        std::snprintf(buffer, sizeof buffer, "No decisions of yours were recorded (%d hand%s played).\n",
                      hands, hands == 1 ? "" : "s");
        return buffer + drillLine;
    }
    const OddsTable odds = computeOdds();
    std::map<ChartCell, Mistakes> mistakes;
    int matchedCount = 0;
    double givenAway = 0;
    for (const Decision& decision : run.decisions) {
        if (matched(decision)) {
            ++matchedCount;
            continue;
        }
        const ChartCell key = chartCellOf(loggedDecision(decision));
        const double cost =
            odds.cell(key.soft, key.total, key.dealerCard).givenAway(decision.choice, decision.correctChoice);
        Mistakes& entry = mistakes[key];
        entry.count += 1;
        entry.givenAway = cost;
        givenAway += cost;
    }

    const auto decisions = static_cast<int>(run.decisions.size());
    std::snprintf(buffer, sizeof buffer,
                  "Your play: %d hand%s, %d decision%s, %d of them the correct choice (%.1f%%).\n", hands,
                  hands == 1 ? "" : "s", decisions, decisions == 1 ? "" : "s", matchedCount,
                  100.0 * matchedCount / decisions);
    std::string text = buffer;
    if (!mistakes.empty()) {
        std::vector<std::pair<ChartCell, Mistakes>> ranked(mistakes.begin(), mistakes.end());
        // The most frequent first; of two as frequent, the dearer.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return std::tie(b.second.count, b.second.givenAway) <
                   std::tie(a.second.count, a.second.givenAway);
        });
        if (ranked.size() > mistakesShown) ranked.resize(mistakesShown);
        text += "Your most frequent mistakes (expected value given away on the $1 bet):\n";
        for (const auto& [key, entry] : ranked) {
            text += "  " + cellName(key.soft, key.total, key.dealerCard) + ": " + timesText(entry.count) +
                    ", " + dollarsText(entry.count * entry.givenAway);
            if (entry.count > 1) text += " (" + dollarsText(entry.givenAway) + " each)";
            text += closeCallMark(odds.cell(key.soft, key.total, key.dealerCard)) + "\n";
        }
    }
    text += "Expected value given away in this run: " + dollarsText(givenAway) + ".\n";
    return text + drillLine;
}

}  // namespace twentyone
