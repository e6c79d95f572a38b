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

bool answerShown(const Decision& decision) { return decision.aids && decision.aids->answerShown; }

double givenAwayBy(const OddsTable& odds, const Decision& decision, Choice choice) {
    if (choice == decision.correct) return 0;
    const ChartCell cell = chartCellOf(decision);
    return odds.cell(cell.soft, cell.total, cell.dealerCard).givenAway(choice, decision.correct);
}

// The decisions made with the answer in sight, which count as not known.
std::string answerShownLine(int shown) {
    if (shown == 0) return "";
    return std::to_string(shown) + (shown == 1 ? " was" : " were") +
           " made with the answer shown (Help or F3) and count" + (shown == 1 ? "s" : "") +
           " as not known.\n";
}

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
    int knownCount = 0;
    int shownCount = 0;
    double givenAway = 0;       // by the choices taken
    double firstGivenAway = 0;  // by the first choices
    for (const Decision& decision : run.decisions) {
        knownCount += knewIt(decision) ? 1 : 0;
        shownCount += answerShown(decision) ? 1 : 0;
        givenAway += givenAwayBy(odds, decision, decision.taken);
        if (decision.first == decision.correct) continue;
        const double cost = givenAwayBy(odds, decision, decision.first);
        Mistakes& entry = mistakes[chartCellOf(decision)];
        entry.count += 1;
        entry.givenAway = cost;
        firstGivenAway += cost;
    }

    const auto decisions = static_cast<int>(run.decisions.size());
    std::snprintf(buffer, sizeof buffer,
                  "Your play: %d hand%s, %d decision%s, %d right at the first choice (%.1f%%).\n", hands,
                  hands == 1 ? "" : "s", decisions, decisions == 1 ? "" : "s", knownCount,
                  100.0 * knownCount / decisions);
    std::string text = buffer + answerShownLine(shownCount);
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
    text += "Expected value given away in this run: " + dollarsText(givenAway);
    // A warning that turned a choice round saved some of what the first gave away.
    if (firstGivenAway > givenAway) text += " (by your first choices: " + dollarsText(firstGivenAway) + ")";
    text += ".\n";
    return text + drillLine;
}

}  // namespace twentyone
