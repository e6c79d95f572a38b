// The simulated learners: which cells each gets wrong at the start and how
// often, and how a cell's error changes with practice under the two memory
// models of docs/learning.md.
//   M1, no forgetting: each warning halves the cell's error.
//   M2, forgetting: the right play is a memory of the FSRS v4 model (the
//   program's rules/cell_memory). Recalled, the choice is right and the
//   memory grows; not recalled, the old habit decides; a wrong choice brings
//   the warning, which encodes the right play again.
#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/cell_memory.h"
#include "rules/chart_cell.h"

namespace learning {

struct LearnerProfile {
    std::string name;
    bool (*weak)(const twentyone::ChartCell& cell);
    double error = 0;  // the first-choice error in the weak cells at the start
};

std::vector<LearnerProfile> learnerProfiles();

enum class MemoryModel { noForgetting, forgetting };

class Learner {
public:
    Learner(const LearnerProfile& profile, MemoryModel model, std::uint64_t seed);

    // The learner's first choice in the cell (an index of drillCells()) now:
    // whether it is right. A wrong one shows the warning, which the learner
    // learns from and accepts.
    bool decide(std::size_t cell, double nowSeconds);

    bool mastered(double nowSeconds) const;

private:
    struct Cell {
        double error = 0;  // M1: the error now; M2: the old habit's
        std::optional<twentyone::MemoryState> memory;
    };
    bool decideWithoutForgetting(Cell& cell);
    bool decideWithForgetting(Cell& cell, double nowSeconds);

    MemoryModel model_;
    std::vector<Cell> cells_;
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

}  // namespace learning
