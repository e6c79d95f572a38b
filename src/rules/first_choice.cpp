#include "rules/first_choice.h"

namespace twentyone {

std::vector<FirstChoice> firstChoicesOf(const std::vector<PastRun>& runs) {
    std::vector<FirstChoice> choices;
    for (const PastRun& run : runs) {
        for (const Decision& decision : run.decisions) {
            choices.push_back({chartCellOf(decision), knewIt(decision), decision.decidedAt,
                               decision.aids ? decision.aids->msToChoose : -1, run.drill, run.number,
                               decision.first, decision.correct});
        }
    }
    return choices;
}

}  // namespace twentyone
