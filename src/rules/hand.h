// A hand as the game counts it.
#pragma once

namespace twentyone {

// The totals are single precision: the screens show them through the number
// text, which writes what a single-precision value holds. The counts are
// shown nowhere.
struct Hand {
    float hardTotal = 0;  // every ace counted 1; 0 again once the hand is over 21
    float softTotal = 0;  // hardTotal + 10 when the hand holds an ace
    int aceCount = 0;
    int cardCount = 0;    // the dealer's counts face-up cards only
    float bustTotal = 0;  // the hard total at the moment the hand went over 21
};

}  // namespace twentyone
