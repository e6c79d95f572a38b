#include "rules/cell_memory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace twentyone {

namespace {

// The model's published default weights, w0 to w16.
constexpr std::array<double, 17> w = {0.4,  0.6,  2.4,  5.8,  4.93, 0.94, 0.86, 0.01, 1.49,
                                      0.14, 0.94, 2.18, 0.05, 0.34, 1.26, 0.29, 2.61};
constexpr double lowestDifficulty = 1;
constexpr double highestDifficulty = 10;
constexpr int lastFiveMask = 0x1f;

double gradeNumber(Grade grade) { return static_cast<double>(static_cast<int>(grade)); }

double firstDifficulty(Grade grade) {
    return std::clamp(w[4] - (gradeNumber(grade) - 3) * w[5], lowestDifficulty, highestDifficulty);
}

// Each grade moves the difficulty, which then drifts a little back towards
// that of a first "good".
double nextDifficulty(double difficulty, Grade grade) {
    const double moved = difficulty - w[6] * (gradeNumber(grade) - 3);
    return std::clamp(w[7] * firstDifficulty(Grade::good) + (1 - w[7]) * moved, lowestDifficulty,
                      highestDifficulty);
}

double stabilityAfterRecall(const MemoryState& memory, double recall, Grade grade) {
    const double hardPenalty = grade == Grade::hard ? w[15] : 1;
    const double easyBonus = grade == Grade::easy ? w[16] : 1;
    const double growth = std::exp(w[8]) * (11 - memory.difficulty) * std::pow(memory.stabilityDays, -w[9]) *
                          (std::exp(w[10] * (1 - recall)) - 1) * hardPenalty * easyBonus;
    return memory.stabilityDays * (1 + growth);
}

double stabilityAfterLapse(const MemoryState& memory, double recall) {
    return w[11] * std::pow(memory.difficulty, -w[12]) * (std::pow(memory.stabilityDays + 1, w[13]) - 1) *
           std::exp(w[14] * (1 - recall));
}

}  // namespace

MemoryState firstMemory(Grade grade, double nowSeconds) {
    return {w[static_cast<std::size_t>(static_cast<int>(grade) - 1)], firstDifficulty(grade), nowSeconds};
}

MemoryState memoryAfter(const MemoryState& memory, Grade grade, double nowSeconds) {
    const double recall = recallChance(memory, nowSeconds);
    const double stability = grade == Grade::again ? stabilityAfterLapse(memory, recall)
                                                   : stabilityAfterRecall(memory, recall, grade);
    return {stability, nextDifficulty(memory.difficulty, grade), nowSeconds};
}

double recallChance(const MemoryState& memory, double nowSeconds) {
    const double days = std::max(0.0, nowSeconds - memory.lastSeconds) / secondsPerDay;
    return 1 / (1 + days / (9 * memory.stabilityDays));
}

double dueSeconds(const MemoryState& memory) {
    const double intervalDays = 9 * memory.stabilityDays * (1 / desiredRetention - 1);
    return memory.lastSeconds + intervalDays * secondsPerDay;
}

Grade gradeOf(const Review& choice) {
    if (!choice.right) return Grade::again;
    return choice.answerSeconds > slowAnswerSeconds ? Grade::hard : Grade::good;
}

CellMemory cellAfter(const CellMemory& cell, const Review& choice) {
    const Grade grade = gradeOf(choice);
    CellMemory next = cell;
    next.memory = cell.memory ? memoryAfter(*cell.memory, grade, choice.atSeconds)
                              : firstMemory(grade, choice.atSeconds);
    next.missed = !choice.right;
    if (!choice.right) next.missedInHand = choice.hand;
    next.rightInARow = choice.right ? cell.rightInARow + 1 : 0;
    next.lastFive = static_cast<std::uint8_t>(((cell.lastFive << 1) | (choice.right ? 1 : 0)) & lastFiveMask);
    next.lastFiveCount = std::min(cell.lastFiveCount + 1, 5);
    return next;
}

int missesOfLastFive(const CellMemory& cell) {
    int misses = 0;
    for (int i = 0; i < cell.lastFiveCount; ++i) misses += (cell.lastFive >> i) & 1 ? 0 : 1;
    return misses;
}

}  // namespace twentyone
