// The end of a hand as a rule: from the two final hands, each side's final
// total and result line, who wins, and what that does to the score. Drawing
// and sound are the screens' and the session's.
#pragma once

#include "rules/hand.h"
#include "rules/score.h"

namespace twentyone {

enum class Winner { player, dealer, tie };

// The line over a side's totals line. A natural, or the dealer's missing 21
// against the player's natural, is written over the stands or busted line
// that its final total gives.
enum class ResultLine { stands, busted, natural, dealerDoesNotHave21 };

struct SideResult {
    float finalTotal = 0;  // the total that counts; 0 when the side busted
    float bustTotal = 0;   // the total it busted with
    ResultLine line = ResultLine::stands;

    bool busted() const { return finalTotal == 0; }
};

struct SettlementOutcome {
    SideResult dealer;
    SideResult player;
    Winner winner = Winner::tie;
    float bankrollChange = 0;  // +1, +1.5 for a natural paid in full, -1 or 0
    Score score;               // the score after the hand
};

// The hands as the turns leave them (a busted hand's hard total is 0), the
// natural as the player's turn recorded it, and the score before the hand.
SettlementOutcome settlementOutcome(const Hand& dealer, const Hand& player, bool playerNatural,
                                    const Score& before);

}  // namespace twentyone
