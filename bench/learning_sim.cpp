// The learner simulation: each learner of docs/learning.md, under each
// memory model, dealt by ordinary play, the cost drill and the spaced
// drill, 60 hands a day until mastery. Prints the median hands to mastery
// over the learners of each figure as a Markdown table.
//   build/release/bench/learning_sim [LEARNERS [THREADS]]   (200 and 8 unless given)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "learning/dealing.h"
#include "learning/learner.h"
#include "rules/drill_cell.h"
#include "rules/odds.h"

namespace {

using namespace learning;

constexpr int handsPerDay = 60;
constexpr double secondsPerHand = 20;
// Beyond these the figure is "more than": no forgetting is checked after
// every hand, forgetting after every day's session (240 days).
constexpr int mostHandsWithoutForgetting = 30000;
constexpr int mostHandsWithForgetting = 14400;

struct Figure {
    LearnerProfile profile;
    MemoryModel model = MemoryModel::noForgetting;
    DealingKind dealing = DealingKind::ordinary;
    int most() const {
        return model == MemoryModel::forgetting ? mostHandsWithForgetting : mostHandsWithoutForgetting;
    }
};

// The hands the learner of this seed needs, or one more than the most.
int handsToMastery(const Figure& figure, const std::vector<double>& costs, std::uint32_t seed) {
    Learner learner(figure.profile, figure.model, seed);
    const auto dealing = makeDealing(figure.dealing, costs, seed);
    const bool forgetting = figure.model == MemoryModel::forgetting;
    for (int hand = 0; hand < figure.most(); ++hand) {
        const double now =
            (hand / handsPerDay) * twentyone::secondsPerDay + (hand % handsPerDay) * secondsPerHand;
        dealing->playHand([&](std::size_t cell) { return learner.decide(cell, now); }, now);
        const bool endOfSession = (hand + 1) % handsPerDay == 0;
        if ((!forgetting || endOfSession) && learner.mastered(now)) return hand + 1;
    }
    return figure.most() + 1;
}

std::string median(std::vector<int> hands, int most) {
    const auto middle = hands.begin() + static_cast<std::ptrdiff_t>(hands.size() / 2);
    std::nth_element(hands.begin(), middle, hands.end());
    return *middle > most ? "> " + std::to_string(most) : std::to_string(*middle);
}

}  // namespace

int main(int argc, char** argv) {
    const int learners = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int threads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
    const std::vector<double> costs = twentyone::drillCosts(twentyone::computeOdds());
    const std::vector<LearnerProfile> profiles = learnerProfiles();

    std::vector<Figure> figures;
    for (const DealingKind dealing :
         {DealingKind::ordinary, DealingKind::costDrill, DealingKind::scheduledDrill})
        for (const MemoryModel model : {MemoryModel::noForgetting, MemoryModel::forgetting})
            for (const LearnerProfile& profile : profiles) figures.push_back({profile, model, dealing});

    // Every learner of every figure is one task; the threads take the next.
    const std::size_t tasks = figures.size() * static_cast<std::size_t>(learners);
    std::vector<int> hands(tasks);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back([&] {
            for (std::size_t task = next++; task < tasks; task = next++) {
                const auto seed =
                    1000U + static_cast<std::uint32_t>(task % static_cast<std::size_t>(learners));
                hands[task] = handsToMastery(figures[task / static_cast<std::size_t>(learners)], costs, seed);
            }
        });
    }
    for (std::thread& thread : pool) thread.join();

    std::printf("| dealing |");
    for (const char* model : {"M1", "M2"})
        for (const LearnerProfile& profile : profiles) std::printf(" %s %s |", model, profile.name.c_str());
    std::printf("\n|---|");
    for (std::size_t i = 0; i < 2 * profiles.size(); ++i) std::printf("---:|");
    for (std::size_t f = 0; f < figures.size(); ++f) {
        if (f % (2 * profiles.size()) == 0) std::printf("\n| %s |", dealingName(figures[f].dealing).c_str());
        const auto first =
            hands.begin() + static_cast<std::ptrdiff_t>(f * static_cast<std::size_t>(learners));
        std::printf(" %s |", median({first, first + learners}, figures[f].most()).c_str());
    }
    std::printf("\n\n%d learners per figure, %d hands a day; median hands to mastery.\n", learners,
                handsPerDay);
    return 0;
}
