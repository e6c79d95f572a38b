#include "session/progress_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "rules/card.h"
#include "rules/chart_text.h"
#include "rules/deal_shares.h"
#include "rules/drill_cell.h"
#include "rules/play_rule.h"
#include "rules/schedule_replay.h"
#include "session/drill_plan.h"

namespace twentyone {

const char* const noHistoryLine = "No history yet: no decision of yours has been kept.\n";

namespace {

constexpr int greenFromPercent = 95;
constexpr int yellowFromPercent = 80;
constexpr std::size_t practiseShown = 8;
constexpr std::size_t nextShown = 3;
constexpr std::size_t daysShown = 10;
// A cell's chance of a wrong first choice from its last five, as if a
// quarter of a miss and a quarter of a right choice had come before them.
constexpr double priorMisses = 0.25;
constexpr double priorChoices = 0.5;
constexpr const char* green = "\x1b[32m";
constexpr const char* yellow = "\x1b[33m";
constexpr const char* red = "\x1b[31m";
constexpr const char* plain = "\x1b[0m";

// A row read from the file may lie outside the charts (a file mended by
// hand, say): it has no odds, so it counts nowhere.
bool onTheCharts(const ChartCell& cell) {
    const int lowest = cell.soft ? OddsTable::lowestSoft : OddsTable::lowestHard;
    return cell.total >= lowest && cell.total <= OddsTable::highest &&
           std::find(faceUpCards.begin(), faceUpCards.end(), cell.dealerCard) != faceUpCards.end();
}

std::vector<FirstChoice> onTheCharts(const std::vector<FirstChoice>& history) {
    std::vector<FirstChoice> kept;
    std::copy_if(history.begin(), history.end(), std::back_inserter(kept),
                 [](const FirstChoice& choice) { return onTheCharts(choice.cell); });
    return kept;
}

const CellOdds& oddsOf(const OddsTable& odds, const ChartCell& cell) {
    return odds.cell(cell.soft, cell.total, cell.dealerCard);
}

// What a wrong first choice gives away against the correct one, per $1 bet.
double missCost(const OddsTable& odds, const ChartCell& cell) {
    const CellOdds& cellOdds = oddsOf(odds, cell);
    const Choice other = cellOdds.chartChoice == Choice::hit ? Choice::stand : Choice::hit;
    return cellOdds.givenAway(other, cellOdds.chartChoice);
}

double givenAway(const OddsTable& odds, const FirstChoice& choice) {
    return choice.first == choice.correct ? 0
                                          : oddsOf(odds, choice.cell).givenAway(choice.first, choice.correct);
}

// Each cell's first choices in the order taken, true where known.
using CellChoices = std::map<ChartCell, std::vector<bool>>;

CellChoices cellChoicesOf(const std::vector<FirstChoice>& history) {
    CellChoices cells;
    for (const FirstChoice& choice : history) cells[choice.cell].push_back(choice.knewIt);
    return cells;
}

struct Tally {
    int decisions = 0;
    int right = 0;
};

Tally lastOf(const std::vector<bool>& choices, std::size_t count) {
    Tally tally;
    const std::size_t from = choices.size() > count ? choices.size() - count : 0;
    for (std::size_t i = from; i < choices.size(); ++i) {
        tally.decisions += 1;
        tally.right += choices[i] ? 1 : 0;
    }
    return tally;
}

const char* colourOf(const Tally& tally) {
    if (100 * tally.right >= greenFromPercent * tally.decisions) return green;
    if (100 * tally.right >= yellowFromPercent * tally.decisions) return yellow;
    return red;
}

// A chart's entry, right-aligned in its column and a blank.
std::string entryText(const std::string& value, const char* colour) {
    std::string text(static_cast<std::size_t>(std::max(0, chartValueWidth - static_cast<int>(value.size()))),
                     ' ');
    if (colour != nullptr) return text + colour + value + plain + " ";
    return text + value + " ";
}

// Whole percents rounded down, so that 100 % means every one; below five
// decisions "right/all", too few for a percent.
std::string percentEntry(const std::vector<bool>& choices, bool colour) {
    const Tally tally = lastOf(choices, lastInACell);
    if (tally.decisions < fewestToJudge)
        return entryText(std::to_string(tally.right) + "/" + std::to_string(tally.decisions), nullptr);
    return entryText(std::to_string(100 * tally.right / tally.decisions) + "%",
                     colour ? colourOf(tally) : nullptr);
}

// Both charts, hard 4-21 then soft 12-21 (the state's to 20), an entry
// for each cell or blanks.
template <typename EntryOf>
void appendChart(std::string& text, const std::string& title, int highest, const EntryOf& entryOf) {
    text += title + chartHeadingLine();
    const auto appendRow = [&](bool soft, int total) {
        std::string line = chartRowLabel(soft, total);
        for (const int card : faceUpCards) line += entryOf(ChartCell{soft, total, card});
        text += withoutTrailingBlanks(line) + "\n";
    };
    for (int total = OddsTable::lowestHard; total <= highest; ++total) appendRow(false, total);
    for (int total = OddsTable::lowestSoft; total <= highest; ++total) appendRow(true, total);
}

enum class CellState { fresh, learning, known, due };

const char* stateName(CellState state) {
    switch (state) {
        case CellState::fresh:
            return "new";
        case CellState::learning:
            return "learn";
        case CellState::known:
            return "known";
        case CellState::due:
            return "due";
    }
    return "";
}

// Learning while a miss is among the last three first choices; due once
// recall has fallen below the desired retention; known otherwise.
CellState stateOf(const DrillSchedule& schedule, std::size_t cell, double nowSeconds) {
    const CellMemory& memory = schedule.memories[cell];
    if (!memory.memory) return CellState::fresh;
    const unsigned lastThree = (1U << std::min(3, memory.lastFiveCount)) - 1;  // bit 0 the latest, 1 right
    if (memory.missed || (memory.lastFive & lastThree) != lastThree) return CellState::learning;
    return recallChance(*memory.memory, nowSeconds) < desiredRetention ? CellState::due : CellState::known;
}

const char* stateColour(CellState state) {
    if (state == CellState::known) return green;
    if (state == CellState::due) return yellow;
    if (state == CellState::learning) return red;
    return nullptr;
}

std::size_t scheduleIndex(const DrillSchedule& schedule, const ChartCell& cell) {
    return static_cast<std::size_t>(std::find(schedule.cells.begin(), schedule.cells.end(), cell) -
                                    schedule.cells.begin());
}

// "+-+++": the last five first choices, the oldest first, + right.
std::string lastFiveText(const CellMemory& memory) {
    std::string text;
    for (int i = memory.lastFiveCount - 1; i >= 0; --i) text += (memory.lastFive >> i) & 1U ? '+' : '-';
    return text;
}

// Each cell's chance of a wrong first choice now, from its last five; a
// cell not met yet as the last fives of all cells together.
WrongChances wrongChances(const std::map<ChartCell, CellMemory>& memories) {
    WrongChances chances;
    int misses = 0;
    int choices = 0;
    for (const auto& [cell, memory] : memories) {
        chances.cells[cell] =
            (missesOfLastFive(memory) + priorMisses) / (memory.lastFiveCount + priorChoices);
        misses += missesOfLastFive(memory);
        choices += memory.lastFiveCount;
    }
    chances.unmet = (misses + priorMisses) / (choices + priorChoices);
    return chances;
}

std::string runLine(const std::string& number, bool drill, int decisions, int right, double away) {
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "  %5s %-5s %9d %8.1f%% %11s\n", number.c_str(),
                  drill ? "drill" : "", decisions, 100.0 * right / decisions,
                  dollarsText(100 * away / decisions).c_str());
    return buffer;
}

struct RunTally {
    std::int64_t run = 0;
    bool drill = false;
    int decisions = 0;
    int right = 0;
    double givenAway = 0;
};

void appendRuns(std::string& text, const std::vector<FirstChoice>& history, const OddsTable& odds) {
    std::vector<RunTally> runs;
    RunTally all;
    for (const FirstChoice& choice : history) {
        if (runs.empty() || runs.back().run != choice.run)
            runs.push_back({choice.run, choice.drill, 0, 0, 0});
        for (RunTally* tally : {&runs.back(), &all}) {
            tally->decisions += 1;
            tally->right += choice.knewIt ? 1 : 0;
            tally->givenAway += givenAway(odds, choice);
        }
    }
    const std::size_t shown = std::min(runs.size(), static_cast<std::size_t>(runsShown));
    text += shown == 1 ? "\nThe last run" : "\nThe last " + std::to_string(shown) + " runs";
    text += " and all of them (given away: expected value on the $1 bet)\n";
    text += "    run       decisions   correct  given away per 100 decisions\n";
    for (std::size_t i = runs.size() - shown; i < runs.size(); ++i)
        text += runLine(std::to_string(runs[i].run), runs[i].drill, runs[i].decisions, runs[i].right,
                        runs[i].givenAway);
    text += runLine("all", false, all.decisions, all.right, all.givenAway);
    if (std::any_of(runs.begin(), runs.end(), [](const RunTally& run) { return run.drill; }))
        text += "  A drill deals the cells you find hard, so its percent runs lower.\n";
}

std::string dateText(std::int64_t unixSeconds) {
    const std::chrono::sys_days day{
        std::chrono::days{unixSeconds / static_cast<std::int64_t>(secondsPerDay)}};
    const std::chrono::year_month_day date{day};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

// Each cell's memory of the last five, as it stood at the end of each day
// with decisions of a known time, and now.
void appendExpectedLoss(std::string& text, const std::vector<FirstChoice>& history, const OddsTable& odds) {
    const std::map<ChartCell, double> shares = ordinaryPlayShares();
    const auto lossOf = [&](const WrongChances& chances) {
        return expectedLossPerDecision(chances, shares, odds);
    };
    std::map<ChartCell, CellMemory> memories;
    std::vector<std::pair<std::string, double>> days;
    const auto dayOf = [](const FirstChoice& choice) { return choice.unixSeconds / 86400; };
    for (std::size_t i = 0; i < history.size(); ++i) {
        const FirstChoice& choice = history[i];
        memories[choice.cell] = cellAfter(memories[choice.cell], {choice.knewIt, 0, 0, 0});
        const bool dayEnds = i + 1 == history.size() || dayOf(history[i + 1]) != dayOf(choice);
        if (choice.unixSeconds > 0 && dayEnds)
            days.emplace_back(dateText(choice.unixSeconds), lossOf(wrongChances(memories)));
    }
    text += "\nExpected loss per 100 decisions of ordinary play at your present accuracy\n";
    text += "(each cell as often as the deal brings it and wrong as often as in its last\n";
    text += "five first choices; a cell not met yet as all of them together):\n";
    text += "  now         " + dollarsText(100 * lossOf(wrongChances(memories))) + "\n";
    const std::size_t from = days.size() > daysShown ? days.size() - daysShown : 0;
    for (std::size_t i = from; i < days.size(); ++i)
        text += "  " + days[i].first + "  " + dollarsText(100 * days[i].second) + "\n";
}

std::string playText(const OddsTable& odds, const ChartCell& cell) {
    return std::string(choiceWord(oddsOf(odds, cell).chartChoice)) + " (" + ruleOf(cell) + ")";
}

// The cells learning or due, most urgent first, with their last five.
void appendPractise(std::string& text, const DrillSchedule& schedule, const std::vector<ScheduledCell>& order,
                    const CellChoices& cells, double nowSeconds) {
    text += "\nCells to practise (last five first choices, oldest first: + right, - wrong)\n";
    text += "  cell          state     last five  decisions  why\n";
    std::size_t shown = 0;
    for (const ScheduledCell& scheduled : order) {
        const CellState state = stateOf(schedule, scheduled.cell, nowSeconds);
        if (state != CellState::learning && state != CellState::due) continue;
        if (shown++ == practiseShown) break;
        const ChartCell& cell = schedule.cells[scheduled.cell];
        char buffer[200];
        std::snprintf(buffer, sizeof buffer, "  %-13s %-9s %-10s %9zu  %s", shortCellName(cell).c_str(),
                      stateName(state), lastFiveText(schedule.memories[scheduled.cell]).c_str(),
                      cells.at(cell).size(), reasonOf(schedule, scheduled, nowSeconds).c_str());
        text += withoutTrailingBlanks(buffer) + "\n";
    }
    if (shown == 0) text += "  none: every cell you have met is known\n";
}

void appendNext(std::string& text, const DrillSchedule& schedule, const std::vector<ScheduledCell>& order,
                const OddsTable& odds) {
    text += "\n";
    for (std::size_t i = 0; i < std::min(nextShown, order.size()); ++i) {
        const ChartCell& cell = schedule.cells[order[i].cell];
        text += "Next: " + shortCellName(cell) + ": " + playText(odds, cell) + "\n";
    }
}

// The close calls among the cells met: what the other choice gives away,
// or that it is the better play.
void appendCloseCalls(std::string& text, const CellChoices& cells, const OddsTable& odds) {
    std::string lines;
    for (const auto& [cell, choices] : cells) {
        if (const auto note = closeCallText(oddsOf(odds, cell)))
            lines += "  " + shortCellName(cell) + ": " + choiceWord(oddsOf(odds, cell).chartChoice) + "; " +
                     *note + "\n";
    }
    if (!lines.empty()) text += "\nClose calls among the cells you have met (on the $1 bet)\n" + lines;
}

}  // namespace

double expectedLossPerDecision(const WrongChances& chances, const std::map<ChartCell, double>& shares,
                               const OddsTable& odds) {
    double loss = 0;
    for (const auto& [cell, share] : shares) {
        const auto found = chances.cells.find(cell);
        loss += share * (found == chances.cells.end() ? chances.unmet : found->second) * missCost(odds, cell);
    }
    return loss;
}

std::string progressReport(const std::vector<FirstChoice>& allChoices, const OddsTable& odds,
                           double nowSeconds, bool colour) {
    const std::vector<FirstChoice> history = onTheCharts(allChoices);
    if (history.empty()) return noHistoryLine;
    const CellChoices cells = cellChoicesOf(history);
    const DrillSchedule schedule = scheduleOf(history, nowSeconds);
    const std::vector<ScheduledCell> order = drillOrder(schedule, drillCosts(odds), nowSeconds);
    std::string text;
    appendChart(text,
                "Percent correct in each cell at the first choice, over its last " +
                    std::to_string(lastInACell) +
                    "\n(columns: the dealer's face-up card; \"2/3\": right of all, too few to judge)\n",
                OddsTable::highest, [&](const ChartCell& cell) {
                    const auto found = cells.find(cell);
                    return found == cells.end() ? std::string(chartValueWidth + 1, ' ')
                                                : percentEntry(found->second, colour);
                });
    text += "\n";
    appendChart(text, "Decisions in each cell\n", OddsTable::highest, [&](const ChartCell& cell) {
        const auto found = cells.find(cell);
        return found == cells.end() ? std::string(chartValueWidth + 1, ' ')
                                    : entryText(std::to_string(found->second.size()), nullptr);
    });
    text += "\n";
    appendChart(text, "The state of each cell\n", highestDrillTotal, [&](const ChartCell& cell) {
        const CellState state = stateOf(schedule, scheduleIndex(schedule, cell), nowSeconds);
        return entryText(stateName(state), colour ? stateColour(state) : nullptr);
    });
    appendRuns(text, history, odds);
    appendExpectedLoss(text, history, odds);
    appendPractise(text, schedule, order, cells, nowSeconds);
    appendNext(text, schedule, order, odds);
    appendCloseCalls(text, cells, odds);
    return text;
}

bool progressInColour(bool toTerminal, const char* noColour, const char* terminalType) {
    const bool colourRefused = noColour != nullptr && noColour[0] != '\0';
    const bool terminalShowsColour =
        terminalType != nullptr && terminalType[0] != '\0' && std::string_view(terminalType) != "dumb";
    return toTerminal && !colourRefused && terminalShowsColour;
}

std::string decisionsCsv(const std::vector<FirstChoice>& history) {
    std::string text = "run,time,cell,first,correct,knew\n";
    for (const FirstChoice& choice : history) {
        std::string time;
        if (choice.unixSeconds > 0) {
            const auto ofDay = choice.unixSeconds % static_cast<std::int64_t>(secondsPerDay);
            char clock[16];
            std::snprintf(clock, sizeof clock, "T%02d:%02d:%02dZ", static_cast<int>(ofDay / 3600),
                          static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60));
            time = dateText(choice.unixSeconds) + clock;
        }
        text += std::to_string(choice.run) + "," + time + "," + shortCellName(choice.cell) + "," +
                choiceWord(choice.first) + "," + choiceWord(choice.correct) + "," +
                (choice.knewIt ? "1" : "0") + "\n";
    }
    return text;
}

}  // namespace twentyone
