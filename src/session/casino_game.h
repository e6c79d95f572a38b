// What the casino game keeps over a run beside the seed's run record: the
// rules, the strategy computed for them and the shoe on the table.
#pragma once

#include "rules/casino_card_shoe.h"
#include "rules/casino_strategy.h"

namespace twentyone {

struct CasinoGame {
    casino::CasinoStrategy strategy;
    casino::CardShoe shoe;
    bool newShuffle = false;  // the hand on the table is the first of a shuffle

    const casino::CasinoRules& rules() const { return strategy.rules; }
};

}  // namespace twentyone
