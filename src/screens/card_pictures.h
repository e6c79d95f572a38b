// Cards as pictures of 3 rows by 5 columns: the face-up card just drawn and
// the face-down hole card, each after the standard pause and a click.
#pragma once

#include "console/console.h"
#include "rules/card.h"
#include "screens/table_pictures.h"

namespace twentyone {

// The picture of the card face up, its top left cell at row, column.
CardPicture faceUpPicture(const Card& card, int row, int column);

// After the pause and the click, paints the picture at its place: the face
// of the card, or the back of the hole card. The table keeps no record of it.
void dealCardPicture(Console& console, const CardPicture& picture, float pauseSeconds);

// dealCardPicture, and the picture kept in the table's record in place of
// one drawn before at the same place.
void drawCardPicture(Console& console, TablePictures& table, const CardPicture& picture, float pauseSeconds);

// A card back at row, column, as drawCardPicture draws and keeps it.
void drawHoleCard(Console& console, TablePictures& table, int row, int column, float pauseSeconds);

// The column of card k (from 0) of a hand. A hand holds ten places; from the
// eleventh card on the newest picture takes the place of the tenth.
int cardColumn(int cardCount);

// Draws again, without pause or click, the recorded pictures of this hand
// that reach into the columns from `fromColumn` on.
void redrawPicturesFrom(Console& console, const TablePictures& table, int fromColumn);

}  // namespace twentyone
