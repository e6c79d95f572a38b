// Decisions as the tests write them: the hand's totals, the dealer's card,
// and whether the correct choice and the player's were hits; the first
// choice is the one taken, made with nothing in sight.
#pragma once

#include "rules/decision.h"

namespace twentyone::testing {

inline Choice hitOrStand(bool hit) { return hit ? Choice::hit : Choice::stand; }

inline Decision decisionOf(int hard, int soft, int dealerCard, bool correctWasHit, bool choseHit) {
    return {
        hard,         soft, dealerCard, hitOrStand(correctWasHit), hitOrStand(choseHit), hitOrStand(choseHit),
        ChoiceAids{}, 0};
}

}  // namespace twentyone::testing
