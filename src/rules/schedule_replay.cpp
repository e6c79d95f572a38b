#include "rules/schedule_replay.h"

namespace twentyone {

namespace {

constexpr double millisecondsPerSecond = 1000;

}  // namespace

void replayFirstChoice(DrillSchedule& schedule, const FirstChoice& choice, double nowSeconds) {
    const double at = choice.unixSeconds > 0 ? static_cast<double>(choice.unixSeconds) : nowSeconds;
    const double answerSeconds = choice.msToChoose >= 0 ? choice.msToChoose / millisecondsPerSecond : 0;
    recordFirstChoice(schedule, choice.cell, choice.knewIt, answerSeconds, at);
}

DrillSchedule scheduleOf(const std::vector<FirstChoice>& history, double nowSeconds) {
    DrillSchedule schedule = newDrillSchedule();
    bool first = true;
    std::int64_t run = 0;
    for (const FirstChoice& choice : history) {
        if (first || choice.run != run) schedule.handsDealt += missBackAfterHands;
        first = false;
        run = choice.run;
        countDrillHand(schedule);
        replayFirstChoice(schedule, choice, nowSeconds);
    }
    if (!history.empty()) schedule.handsDealt += missBackAfterHands;
    return schedule;
}

}  // namespace twentyone
