// The warning when the player picks the other choice than the correct one:
// a beep, two lines that say why the correct choice is better, and the offer
// to change.
#pragma once

#include "console/console.h"
#include "session/game_state.h"

namespace twentyone {

void warnBadMove(GameState& game, Console& console);

// Which of the seven warnings answers a choice other than correctChoice,
// from playerTotal and the player's totals: 1 to 4 when the correct choice
// is Stand, 5 to 7 when it is Hit, 0 when none holds. Draws nothing.
int badMoveWarningNumber(const GameState& game);

// The dealer's position as the seventh warning words it: "a total of 7. ",
// or "a soft Ace.   " for an ace.
Text dealerPhraseFor(float dealerCard);

}  // namespace twentyone
