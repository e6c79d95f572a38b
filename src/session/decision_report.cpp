#include "session/decision_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "rules/hand_totals.h"
#include "rules/odds.h"

namespace twentyone {

namespace {

constexpr std::size_t mistakesShown = 5;

struct CellKey {
    bool soft = false;
    int total = 0;
    int dealerCard = 0;
    auto operator<=>(const CellKey&) const = default;
};

// A decision keeps the hand's two totals, which differ only when the hand
// holds an ace.
Hand handOf(const Decision& decision) {
    Hand hand;
    hand.hardTotal = decision.hardTotal;
    hand.softTotal = decision.softTotal;
    hand.aceCount = decision.softTotal != decision.hardTotal ? 1 : 0;
    return hand;
}

CellKey cellOf(const Decision& decision) {
    const Hand hand = handOf(decision);
    return {softTotalCounts(hand), static_cast<int>(countedTotal(hand)),
            static_cast<int>(decision.dealerCard)};
}

bool matched(const Decision& decision) { return decision.correctChoice == decision.choice; }

struct Mistakes {
    int count = 0;
    double givenAway = 0;  // per mistake
};

// Money to a hundredth of a cent, as a decision seldom costs a whole cent.
std::string dollars(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s$%.4f", value < 0 ? "-" : "", value < 0 ? -value : value);
    return buffer;
}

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
    const std::string drillLine =
        run.drill ? "This run was a drill: each hand began in a cell chosen for practice.\n" : "";
    if (run.decisions.empty()) {
        std::snprintf(buffer, sizeof buffer, "No decisions of yours were recorded (%d hand%s played).\n",
                      hands, hands == 1 ? "" : "s");
        return buffer + drillLine;
    }
    const OddsTable odds = computeOdds();
    std::map<CellKey, Mistakes> mistakes;
    int matchedCount = 0;
    double givenAway = 0;
    for (const Decision& decision : run.decisions) {
        if (matched(decision)) {
            ++matchedCount;
            continue;
        }
        const CellKey key = cellOf(decision);
        const CellOdds& cell = odds.cell(key.soft, key.total, key.dealerCard);
        const double cost = cell.valueOf(decision.correctChoice) - cell.valueOf(decision.choice);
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
        std::vector<std::pair<CellKey, Mistakes>> ranked(mistakes.begin(), mistakes.end());
        // The most frequent first; of two as frequent, the dearer.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return std::tie(b.second.count, b.second.givenAway) <
                   std::tie(a.second.count, a.second.givenAway);
        });
        if (ranked.size() > mistakesShown) ranked.resize(mistakesShown);
        text += "Your most frequent mistakes (expected value given away on the $1 bet):\n";
        for (const auto& [key, entry] : ranked) {
            text += "  " + cellName(key.soft, key.total, key.dealerCard) + ": " + timesText(entry.count) +
                    ", " + dollars(entry.count * entry.givenAway);
            if (entry.count > 1) text += " (" + dollars(entry.givenAway) + " each)";
            text += "\n";
        }
    }
    text += "Expected value given away in this run: " + dollars(givenAway) + ".\n";
    return text + drillLine;
}

}  // namespace twentyone
