// The player's decision in the casino game: the boxes of the plays allowed
// now, the charts, the reveal of the correct play, Help's blinking letter
// and Warning's question, as the seed takes a decision.
#pragma once

#include "console/console.h"
#include "rules/casino_correct_play.h"
#include "rules/score.h"
#include "screens/casino_table.h"
#include "session/records.h"

namespace twentyone {

// The play as finally taken, a warning's answer included. The charts
// repaint the table from the view and the score.
casino::Play enterCasinoChoice(Console& console, const casino::CasinoStrategy& strategy,
                               const CasinoTableView& view, const Score& score,
                               const casino::PlaySet& allowed, const casino::CorrectPlay& correct,
                               Switches switches);

// The insurance question and its warning: whether insurance is taken.
bool enterInsurance(Console& console, const casino::CasinoRules& rules, const std::vector<Card>& playerCards,
                    Switches switches);

}  // namespace twentyone
