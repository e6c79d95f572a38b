// What the scoreboard counts over a session.
#pragma once

namespace twentyone {

// Every session begins with this bankroll, and the verdict weighs the
// bankroll against it.
inline constexpr float startingBankroll = 100;

// The bankroll is single precision, as the money text shows it.
struct Score {
    int dealerWins = 0;
    int playerWins = 0;
    int blackjacks = 0;
    float bankroll = 0;
};

}  // namespace twentyone
