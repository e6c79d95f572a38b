// The warnings fall into two groups, by the correct choice; within a group
// the first condition that holds decides, on the total the player counts:
// the soft total, or the hard total once the soft one is over 21.
#include "rules/bad_move.h"

#include "console/number_text.h"
#include "rules/card.h"
#include "rules/hand_totals.h"

namespace twentyone {

namespace {

// A soft total short of 21: the hand holds an ace that still counts 11 and
// the soft total is not 21 itself (a soft 21 warns as any other 21).
bool softBelow21(const Hand& player) {
    return player.softTotal < twentyOne && player.softTotal != player.hardTotal;
}

// The player hit where Stand was correct.
int standWarningNumber(const Hand& player) {
    const float total = countedTotal(player);
    if (total < 17) return 1;
    if (total < twentyOne && softBelow21(player)) return 2;
    if (total < twentyOne) return 3;
    if (total == twentyOne) return 4;
    return 0;
}

// The player stood where Hit was correct.
int hitWarningNumber(const Hand& player) {
    const float total = countedTotal(player);
    if (total == 18 && softBelow21(player)) return 5;
    if (total < 18 && softBelow21(player)) return 6;
    if (total < 17) return 7;
    return 0;
}

}  // namespace

int badMoveWarningNumber(const Hand& player, Choice correctChoice) {
    return correctChoice == Choice::stand ? standWarningNumber(player) : hitWarningNumber(player);
}

Text dealerPhraseFor(float dealerCard) {
    if (dealerCard == acePoints) return "a soft Ace.   ";
    Text phrase = "a total of";
    phrase += numberText(dealerCard);
    phrase += ". ";
    return phrase;
}

}  // namespace twentyone
