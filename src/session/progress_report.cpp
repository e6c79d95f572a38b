#include "session/progress_report.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>

#include "rules/card.h"
#include "rules/chart_cell.h"
#include "rules/chart_text.h"

namespace twentyone {

const char* const noHistoryLine = "No history yet: no decision of yours has been kept.\n";

namespace {

constexpr std::size_t costliestShown = 5;
constexpr int greenFromPercent = 95;
constexpr int yellowFromPercent = 80;

// The learner is judged by the first choice, and one made with the answer
// shown is not known.
bool correct(const Decision& decision) { return knewIt(decision); }

// A row read from the file may lie outside the charts (a file mended by
// hand, say): it has no odds, so it counts nowhere.
bool onTheCharts(const ChartCell& cell) {
    const int lowest = cell.soft ? OddsTable::lowestSoft : OddsTable::lowestHard;
    return cell.total >= lowest && cell.total <= OddsTable::highest &&
           std::find(faceUpCards.begin(), faceUpCards.end(), cell.dealerCard) != faceUpCards.end();
}

// What the first choice gave away against the correct one, per $1 bet, as
// the report after the verdict reckons it.
double givenAway(const OddsTable& odds, const Decision& decision) {
    if (decision.first == decision.correct) return 0;
    const ChartCell cell = chartCellOf(decision);
    return odds.cell(cell.soft, cell.total, cell.dealerCard).givenAway(decision.first, decision.correct);
}

struct Tally {
    int decisions = 0;
    int correct = 0;
    double givenAway = 0;
};

// The runs' decisions that lie on the charts, the runs without any left out.
std::vector<PastRun> playedRuns(const std::vector<PastRun>& runs) {
    std::vector<PastRun> played;
    for (const PastRun& run : runs) {
        PastRun kept{run.number, run.drill, {}};
        std::copy_if(run.decisions.begin(), run.decisions.end(), std::back_inserter(kept.decisions),
                     [](const Decision& decision) { return onTheCharts(chartCellOf(decision)); });
        if (!kept.decisions.empty()) played.push_back(std::move(kept));
    }
    return played;
}

Tally tallyOf(const OddsTable& odds, const std::vector<Decision>& decisions) {
    Tally tally;
    for (const Decision& decision : decisions) {
        tally.decisions += 1;
        tally.correct += correct(decision) ? 1 : 0;
        tally.givenAway += givenAway(odds, decision);
    }
    return tally;
}

// Whole percents, rounded down, so that 100 % means every decision.
int percentOf(const CellRecord& record) {
    return 100 * (record.decisions - record.mistakes) / record.decisions;
}

// The colour goes by the exact share: 19 of 20 is 95 %.
const char* colourOf(const CellRecord& record) {
    const int right = record.decisions - record.mistakes;
    if (100 * right >= greenFromPercent * record.decisions) return "\x1b[32m";
    if (100 * right >= yellowFromPercent * record.decisions) return "\x1b[33m";
    return "\x1b[31m";
}

enum class Shown { percent, decisions };

std::string cellText(const CellRecord& record, Shown shown, bool colour) {
    std::string value =
        shown == Shown::percent ? std::to_string(percentOf(record)) + "%" : std::to_string(record.decisions);
    std::string text(static_cast<std::size_t>(std::max(0, chartValueWidth - static_cast<int>(value.size()))),
                     ' ');
    if (colour && shown == Shown::percent) return text + colourOf(record) + value + "\x1b[0m ";
    return text + value + " ";
}

// Both charts, hard 4-21 then soft 12-21, as the odds lay them out.
void appendBlock(std::string& text, const CellRecords& records, const char* title, Shown shown, bool colour) {
    text += title;
    text += chartHeadingLine();
    const auto appendRow = [&](bool soft, int total) {
        std::string line = chartRowLabel(soft, total);
        for (const int card : faceUpCards) {
            const auto found = records.find(ChartCell{soft, total, card});
            line += found == records.end() ? std::string(chartValueWidth + 1, ' ')
                                           : cellText(found->second, shown, colour);
        }
        text += withoutTrailingBlanks(line) + "\n";
    };
    for (int total = OddsTable::lowestHard; total <= OddsTable::highest; ++total) appendRow(false, total);
    for (int total = OddsTable::lowestSoft; total <= OddsTable::highest; ++total) appendRow(true, total);
}

// The run's number (a drill marked), its decisions, the percent correct and
// what was given away per 100 decisions.
std::string runLine(const std::string& number, bool drill, const Tally& tally) {
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "  %5s %-5s %9d %8.1f%% %11s\n", number.c_str(),
                  drill ? "drill" : "", tally.decisions, 100.0 * tally.correct / tally.decisions,
                  dollarsText(100 * tally.givenAway / tally.decisions).c_str());
    return buffer;
}

void appendRuns(std::string& text, const std::vector<PastRun>& runs, const OddsTable& odds) {
    const std::size_t shown = std::min(runs.size(), static_cast<std::size_t>(runsShown));
    text += shown == 1 ? "\nThe last run" : "\nThe last " + std::to_string(shown) + " runs";
    text += " and all of them (given away: expected value on the $1 bet)\n";
    text += "    run       decisions   correct  given away per 100 decisions\n";
    std::vector<Decision> all;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const PastRun& run = runs[i];
        all.insert(all.end(), run.decisions.begin(), run.decisions.end());
        if (i + shown < runs.size()) continue;
        text += runLine(std::to_string(run.number), run.drill, tallyOf(odds, run.decisions));
    }
    text += runLine("all", false, tallyOf(odds, all));
}

// The place of a cell in the charts: hard rows before soft, each row's
// face-up cards 2 to 10, then the ace.
auto chartPlaceOf(const ChartCell& cell) {
    const auto column =
        std::find(faceUpCards.begin(), faceUpCards.end(), cell.dealerCard) - faceUpCards.begin();
    return std::tuple(cell.soft, cell.total, column);
}

// A table's column: its heading, and whether its entries stand to the left
// (else to the right).
struct Column {
    std::string heading;
    bool toTheLeft;
};

// Each column as wide as its widest entry, heading included, and two blanks
// between columns, so that no figure, however large, runs into the one
// before it.
std::string tableText(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::size_t width = columns[i].heading.size();
        for (const auto& row : rows) width = std::max(width, row[i].size());
        widths.push_back(width);
    }
    const auto lineOf = [&](const auto& entryOf) {
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string& entry = entryOf(i);
            const std::string padding(widths[i] - entry.size(), ' ');
            line += "  " + (columns[i].toTheLeft ? entry + padding : padding + entry);
        }
        return withoutTrailingBlanks(line) + "\n";
    };
    std::string text = lineOf([&](std::size_t i) -> const std::string& { return columns[i].heading; });
    for (const auto& row : rows) text += lineOf([&](std::size_t i) -> const std::string& { return row[i]; });
    return text;
}

void appendCostliest(std::string& text, const std::vector<PastRun>& runs, const OddsTable& odds,
                     const CellRecords& records) {
    std::map<ChartCell, double> givenAwayIn;
    for (const PastRun& run : runs) {
        for (const Decision& decision : run.decisions)
            givenAwayIn[chartCellOf(decision)] += givenAway(odds, decision);
    }
    struct Cost {
        ChartCell cell;
        CellRecord record;
        double total = 0;
    };
    std::vector<Cost> ranked;
    for (const auto& [cell, record] : records) {
        if (record.mistakes > 0) ranked.push_back({cell, record, givenAwayIn[cell]});
    }
    // The dearest first; of two as dear, the more frequent; then chart order.
    std::sort(ranked.begin(), ranked.end(), [](const Cost& a, const Cost& b) {
        if (a.total != b.total) return a.total > b.total;
        if (a.record.mistakes != b.record.mistakes) return a.record.mistakes > b.record.mistakes;
        return chartPlaceOf(a.cell) < chartPlaceOf(b.cell);
    });
    if (ranked.size() > costliestShown) ranked.resize(costliestShown);
    text += "\nThe cells that have cost the most over all runs\n";
    if (ranked.empty()) {
        text += "  none: every decision was the correct choice\n";
        return;
    }
    std::vector<std::vector<std::string>> rows;
    for (const Cost& cost : ranked) {
        rows.push_back({cellName(cost.cell.soft, cost.cell.total, cost.cell.dealerCard),
                        std::to_string(cost.record.mistakes), std::to_string(cost.record.decisions),
                        dollarsText(cost.total / cost.record.mistakes), dollarsText(cost.total)});
    }
    text += tableText({{"cell", true},
                       {"mistakes", false},
                       {"decisions", false},
                       {"per mistake", false},
                       {"in all", false}},
                      rows);
}

}  // namespace

std::string progressReport(const std::vector<PastRun>& allRuns, const OddsTable& odds, bool colour) {
    const std::vector<PastRun> runs = playedRuns(allRuns);
    if (runs.empty()) return noHistoryLine;
    const CellRecords records = cellRecordsOf(runs);
    std::string text;
    appendBlock(text, records, "Percent correct in each cell (columns: the dealer's face-up card)\n",
                Shown::percent, colour);
    text += "\n";
    appendBlock(text, records, "Decisions in each cell\n", Shown::decisions, false);
    appendRuns(text, runs, odds);
    appendCostliest(text, runs, odds, records);
    return text;
}

bool progressInColour(bool toTerminal, const char* noColour, const char* terminalType) {
    const bool colourRefused = noColour != nullptr && noColour[0] != '\0';
    const bool terminalShowsColour =
        terminalType != nullptr && terminalType[0] != '\0' && std::string_view(terminalType) != "dumb";
    return toTerminal && !colourRefused && terminalShowsColour;
}

}  // namespace twentyone
