// Cards as pictures of 3 rows by 5 columns: the face-up card just drawn and
// the face-down hole card, each after the standard pause and a click.
#pragma once

#include "console/console.h"
#include "screens/table_pictures.h"
#include "session/game_state.h"

namespace twentyone {

// The card of the card fields, face up, at drawRow, drawColumn.
void drawCardPicture(GameState& game, Console& console);

// A card back at drawRow, drawColumn.
void drawHoleCard(GameState& game, Console& console);

// The column of card k (from 0) of a hand. A hand holds ten places; from the
// eleventh card on the newest picture takes the place of the tenth.
float cardColumn(float cardCount);

// Draws again, without pause or click, the recorded pictures of this hand
// that reach into the columns from `fromColumn` on.
void redrawPicturesFrom(GameState& game, Console& console, int fromColumn);

// Interim: the form the strategy charts call, until this file takes it as its own.
void redrawPicturesFrom(Console& console, const TablePictures& pictures, int fromColumn);

}  // namespace twentyone
