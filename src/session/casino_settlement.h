// The end of a hand of the casino game: each hand's result under its slot,
// the money (insurance included) and the scoreboard's counters, a win or a
// loss counted per hand; the outcome of the whole hand with the program's
// win or loss tune, and the question whether to play on.
#pragma once

#include "console/console.h"
#include "rules/casino_rules.h"
#include "rules/score.h"
#include "screens/casino_table.h"
#include "session/records.h"

namespace twentyone {

AfterHand settleCasinoHand(Console& console, const casino::CasinoRules& rules, CasinoTableView& view,
                           bool insured, Score& score, int& handsPlayed);

}  // namespace twentyone
