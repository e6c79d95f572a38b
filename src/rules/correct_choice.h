// The correct choice of basic strategy, hit or stand, for the player's hand
// as it stands against the dealer's face-up card. It decides, it draws
// nothing.
#pragma once

#include "session/game_state.h"

namespace twentyone {

// Writes correctChoice.
void findCorrectChoice(GameState& game);

// The same decision for any hand: hit or stand for the player's totals
// against the dealer's face-up card (1 for an ace). The strategy charts are
// drawn from it.
Choice correctChoiceFor(const Hand& player, float dealerCard);

}  // namespace twentyone
