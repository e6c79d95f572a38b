// The three ways a simulated learner is dealt hands: ordinary play, the
// drill of the learner's mistake rate times the cost, and the drill on the
// spaced schedule. Each hand is played by the program's own rules: the
// card draw, the drill's opening cards, the correct choice and the dealer's
// move; the learner's first choice at each decision is shown the warning
// when wrong, and the hand goes on by the chart.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/random.h"

namespace learning {

// Told of each decision's cell (an index of drillCells()) and returns
// whether the first choice was right.
using DecideFunction = std::function<bool(std::size_t cell)>;

class Dealing {
public:
    virtual ~Dealing() = default;
    // Plays one hand at the time given.
    virtual void playHand(const DecideFunction& decide, double nowSeconds) = 0;
};

enum class DealingKind { ordinary, costDrill, scheduledDrill };

std::string dealingName(DealingKind kind);

std::unique_ptr<Dealing> makeDealing(DealingKind kind, const std::vector<double>& costs, std::uint32_t seed);

}  // namespace learning
