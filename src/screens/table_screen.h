// The playing screen on which every hand is played: the product-name bar,
// the table frame with DEALER and PLAYER, the message box, and the two
// totals lines that tell after every card what each side is showing.
#pragma once

#include "console/console.h"
#include "rules/hand.h"
#include "rules/score.h"

namespace twentyone {

// The rows of the card pictures: the dealer's hand above the middle line of
// the frame, the player's below it.
inline constexpr int dealerPicturesRow = 6;
inline constexpr int playerPicturesRow = 13;

// The totals lines, which the settlement's result lines overwrite.
inline constexpr int dealerTotalsRow = 10;
inline constexpr int playerTotalsRow = 17;
inline constexpr int totalsColumn = 11;

// The table frame's lines: its top, the middle line between the dealer's
// side and the player's, and its bottom. The charts' repaint draws them
// again where a chart lay.
inline constexpr int frameTopRow = 4;
inline constexpr int frameMiddleRow = 11;
inline constexpr int frameBottomRow = 18;

// The message box below the frame: its top and bottom lines, and the three
// rows between them: the choice area, the warnings and the settlement's
// lines.
inline constexpr int messageTopRow = 19;
inline constexpr int messageBottomRow = 23;
inline constexpr int messageFirstRow = 20;
inline constexpr int messageMiddleRow = 21;
inline constexpr int messageLastRow = 22;

// The product-name bar with its shadow, rows 2 and 3.
void drawHeaderBar(Console& console);

// The table frame, the vertical words and the message box, rows 4 to 23.
void drawTable(Console& console);

// The dealer's totals line on row 10 and the player's on row 17; leaves
// yellow on blue in force.
void showTotals(Console& console, const Hand& dealer, const Hand& player);

// The playing screen as a hand begins: cleared to blue, the scoreboard, the
// header bar, the table and both totals. Nothing of the hand before stays
// but what the scoreboard says.
void drawTableScreen(Console& console, const Score& score, const Hand& dealer, const Hand& player);

}  // namespace twentyone
