// The correct choice of basic strategy, hit or stand, for the player's hand
// as it stands against the dealer's face-up card. It decides, it draws
// nothing.
#pragma once

#include "game_state.h"

namespace twentyone {

// Writes correctChoice: "Hit" or "Stand".
void findCorrectChoice(GameState& game);

}  // namespace twentyone
