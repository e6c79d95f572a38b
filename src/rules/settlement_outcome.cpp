#include "rules/settlement_outcome.h"

#include "rules/hand_count.h"
#include "rules/hand_totals.h"

namespace twentyone {

namespace {

constexpr float betDollars = 1;
constexpr float naturalBonusDollars = 0.5F;

// The dealer counts an ace 11 wherever that keeps the hand at 21 or under;
// the player's hand counts soft only when it holds an ace.
float dealerFinalTotal(const Hand& dealer) {
    return dealer.softTotal <= twentyOne ? dealer.softTotal : dealer.hardTotal;
}

ResultLine baseLine(float finalTotal) { return finalTotal != 0 ? ResultLine::stands : ResultLine::busted; }

SideResult dealerResult(const Hand& dealer, const Hand& player) {
    SideResult result{dealerFinalTotal(dealer), dealer.bustTotal, ResultLine::stands};
    result.line = baseLine(result.finalTotal);
    if (isNatural(dealer)) result.line = ResultLine::natural;
    if (isNatural(player) && dealer.softTotal < twentyOne) result.line = ResultLine::dealerDoesNotHave21;
    return result;
}

SideResult playerResult(const Hand& player) {
    SideResult result{countedTotal(player), player.bustTotal, ResultLine::stands};
    result.line = isNatural(player) ? ResultLine::natural : baseLine(result.finalTotal);
    return result;
}

// A busted player loses whatever the dealer holds; otherwise the higher final
// total wins, a busted dealer's counting 0.
Winner winnerOf(const SideResult& dealer, const SideResult& player) {
    if (player.busted() || player.finalTotal < dealer.finalTotal) return Winner::dealer;
    if (player.finalTotal > dealer.finalTotal) return Winner::player;
    return Winner::tie;
}

}  // namespace

SettlementOutcome settlementOutcome(const Hand& dealer, const Hand& player, bool playerNatural,
                                    const Score& before) {
    SettlementOutcome outcome;
    outcome.dealer = dealerResult(dealer, player);
    outcome.player = playerResult(player);
    outcome.winner = winnerOf(outcome.dealer, outcome.player);
    outcome.score = before;
    Score& score = outcome.score;
    switch (outcome.winner) {
        case Winner::player:
            score.playerWins += 1;
            outcome.bankrollChange = betDollars;
            score.bankroll += betDollars;
            // A natural against a dealer's 21 is a tie, never a win; the test
            // of the dealer's final total stands all the same. The half is
            // added on its own, so a single-precision bankroll rounds as the
            // two steps of the bet and the bonus make it.
            if (playerNatural && outcome.dealer.finalTotal != twentyOne) {
                outcome.bankrollChange += naturalBonusDollars;
                score.bankroll += naturalBonusDollars;
            }
            break;
        case Winner::dealer:
            score.dealerWins += 1;
            outcome.bankrollChange = -betDollars;
            score.bankroll -= betDollars;
            break;
        case Winner::tie:
            break;
    }
    return outcome;
}

}  // namespace twentyone
