#include "rules/first_choice.h"

namespace twentyone {

namespace {

Choice choiceOf(bool hit) { return hit ? Choice::hit : Choice::stand; }

}  // namespace

// The history keeps each decision as it was finally taken, without its time:
// that choice stands for the first one.
std::vector<FirstChoice> firstChoicesOf(const std::vector<PastRun>& runs) {
    std::vector<FirstChoice> choices;
    for (const PastRun& run : runs) {
        for (const LoggedDecision& decision : run.decisions) {
            choices.push_back({chartCellOf(decision), decision.choseHit == decision.correctWasHit, 0, -1,
                               run.drill, run.number, choiceOf(decision.choseHit),
                               choiceOf(decision.correctWasHit)});
        }
    }
    return choices;
}

}  // namespace twentyone
