#include "rules/casino_house_edge.h"

namespace twentyone::casino {

double gameReturn(const CasinoRules& rules, const std::vector<DealtHand>& hands, const PlayChoice& choose) {
    double value = 0;
    for (const DealtHand& hand : hands) {
        const Play play = hand.natural() ? Play::stand : choose(hand);
        value += hand.chance * hand.dealValue(rules, play);
    }
    return value;
}

}  // namespace twentyone::casino
