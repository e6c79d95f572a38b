#include "session/drill_plan.h"

#include <algorithm>
#include <cmath>

#include "rules/card.h"
#include "rules/schedule_replay.h"
#include "session/progress_report.h"

namespace twentyone {

namespace {

constexpr double secondsPerHour = 3600;
constexpr double secondsPerMinute = 60;
constexpr std::size_t nameWidth = 14;

std::string counted(long number, const char* unit) {
    return std::to_string(number) + " " + unit + (number == 1 ? "" : "s");
}

std::string missesText(const CellMemory& memory) {
    return "missed " + std::to_string(missesOfLastFive(memory)) + " of the last " +
           std::to_string(memory.lastFiveCount);
}

}  // namespace

std::string shortCellName(const ChartCell& cell) {
    return std::string(cell.soft ? "soft " : "hard ") + std::to_string(cell.total) + " v " +
           (cell.dealerCard == acePoints ? "A" : std::to_string(cell.dealerCard));
}

std::string spanText(double seconds) {
    seconds = std::max(0.0, seconds);
    if (seconds < secondsPerHour)
        return counted(std::max(1L, std::lround(seconds / secondsPerMinute)), "minute");
    if (seconds < 2 * secondsPerDay) return counted(std::lround(seconds / secondsPerHour), "hour");
    return counted(std::lround(seconds / secondsPerDay), "day");
}

std::string reasonOf(const DrillSchedule& schedule, const ScheduledCell& cell, double nowSeconds) {
    const CellMemory& memory = schedule.memories[cell.cell];
    const int recallPercent = static_cast<int>(std::lround(100 * cell.recall));
    switch (cell.urgency) {
        case Urgency::missed:
            return missesText(memory);
        case Urgency::due:
            return "due since " + spanText(nowSeconds - cell.dueSeconds) + " (recall " +
                   std::to_string(recallPercent) + "%)";
        case Urgency::unmet:
            return "new";
        case Urgency::rested:
            return "known, back after its long rest";
        case Urgency::weakest:
            return "recall " + std::to_string(recallPercent) + "%, due in " +
                   spanText(cell.dueSeconds - nowSeconds);
        case Urgency::waiting:
            break;
    }
    if (memory.missed) {
        const std::int64_t left = memory.missedInHand + missBackAfterHands - (schedule.handsDealt + 1);
        return missesText(memory) + ", back in " + counted(static_cast<long>(left), "hand");
    }
    return "known " + counted(memory.rightInARow, "time") + " in a row, resting";
}

std::string drillPlan(const std::vector<FirstChoice>& history, const std::vector<double>& costs,
                      double nowSeconds, int count) {
    if (history.empty()) return noHistoryLine;
    const DrillSchedule schedule = scheduleOf(history, nowSeconds);
    const std::vector<ScheduledCell> order = drillOrder(schedule, costs, nowSeconds);
    const auto shown = std::min(order.size(), static_cast<std::size_t>(std::max(0, count)));
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        std::string name = shortCellName(schedule.cells[order[i].cell]);
        name.resize(std::max(nameWidth, name.size()), ' ');
        text += name + reasonOf(schedule, order[i], nowSeconds) + "\n";
    }
    return text;
}

}  // namespace twentyone
