#include "learner.h"

#include "rules/drill_cell.h"

namespace learning {

using twentyone::ChartCell;
using twentyone::Grade;

namespace {

constexpr int ace = 1;
constexpr double masteredError = 0.05;   // M1: every cell at 5 % error or less
constexpr double masteredRight = 0.95;   // M2: every cell 95 % right ...
constexpr double masteredAfterDays = 7;  // ... a week after the last session

bool beginnerWeak(const ChartCell& cell) {
    if (cell.soft) return cell.total <= 18;
    return cell.total >= 12 && cell.total <= 16 && cell.dealerCard >= 2 && cell.dealerCard <= 6;
}

bool nearExpertWeak(const ChartCell& cell) {
    if (cell.soft) return cell.total == 18 && (cell.dealerCard >= 9 || cell.dealerCard == ace);
    return cell.total == 12 && (cell.dealerCard == 2 || cell.dealerCard == 3);
}

bool standsOn16Weak(const ChartCell& cell) {
    return !cell.soft && cell.total == 16 && (cell.dealerCard >= 7 || cell.dealerCard == ace);
}

}  // namespace

std::vector<LearnerProfile> learnerProfiles() {
    return {{"beginner", beginnerWeak, 0.5},
            {"near-expert", nearExpertWeak, 0.5},
            {"stands on 16", standsOn16Weak, 1.0}};
}

Learner::Learner(const LearnerProfile& profile, MemoryModel model, std::uint64_t seed)
    : model_(model), random_(seed) {
    for (const ChartCell& cell : twentyone::drillCells())
        cells_.push_back({profile.weak(cell) ? profile.error : 0, {}});
}

bool Learner::decide(std::size_t cell, double nowSeconds) {
    Cell& learned = cells_[cell];
    if (learned.error == 0) return true;
    return model_ == MemoryModel::noForgetting ? decideWithoutForgetting(learned)
                                               : decideWithForgetting(learned, nowSeconds);
}

bool Learner::decideWithoutForgetting(Cell& cell) {
    if (unit_(random_) >= cell.error) return true;
    cell.error /= 2;
    return false;
}

bool Learner::decideWithForgetting(Cell& cell, double nowSeconds) {
    if (cell.memory && unit_(random_) < twentyone::recallChance(*cell.memory, nowSeconds)) {
        cell.memory = twentyone::memoryAfter(*cell.memory, Grade::good, nowSeconds);
        return true;
    }
    if (unit_(random_) >= cell.error) return true;  // the old habit happens to be right: nothing learned
    cell.memory = twentyone::firstMemory(Grade::again, nowSeconds);  // the warning encodes it anew
    return false;
}

bool Learner::mastered(double nowSeconds) const {
    const double later = nowSeconds + masteredAfterDays * twentyone::secondsPerDay;
    for (const Cell& cell : cells_) {
        if (cell.error == 0) continue;
        if (model_ == MemoryModel::noForgetting) {
            if (cell.error > masteredError) return false;
            continue;
        }
        const double recall = cell.memory ? twentyone::recallChance(*cell.memory, later) : 0;
        if (recall + (1 - recall) * (1 - cell.error) < masteredRight) return false;
    }
    return true;
}

}  // namespace learning
