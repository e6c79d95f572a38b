// One card dealt to either side: drawn (or given), shown face up in the hand's next
// place on its row, and counted into the hand.
#pragma once

#include "console/console.h"
#include "console/random.h"
#include "rules/card.h"
#include "rules/hand.h"
#include "screens/table_pictures.h"

namespace twentyone {

void dealCard(Console& console, Hand& hand, TablePictures& table, int row, RandomState& random,
              float pauseSeconds);
// The same with the card given: a drill's, chosen beforehand.
void dealCard(Console& console, Hand& hand, TablePictures& table, int row, const Card& card,
              float pauseSeconds);

}  // namespace twentyone
