// The basic-strategy charts for hard and soft totals, drawn over the right
// half of the table until a key is pressed, and the table given back from
// what it shows: the scoreboard, the two hands' totals and the card
// pictures.
#pragma once

#include "console/console.h"
#include "rules/hand.h"
#include "rules/score.h"
#include "screens/table_pictures.h"

namespace twentyone {

void showHardChart(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                   const TablePictures& pictures);
void showSoftChart(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                   const TablePictures& pictures);

// Waits for a key, erases the chart and repaints the right half of the
// table, the cards it covered included.
void restoreTable(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                  const TablePictures& pictures);

}  // namespace twentyone
