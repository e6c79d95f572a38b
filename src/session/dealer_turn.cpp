#include "session/dealer_turn.h"

#include "rules/card_draw.h"
#include "rules/hand_totals.h"
#include "screens/card_pictures.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr float standFrom = 17;
constexpr float holeCardPlace = 1;  // the hole card lies where the second card will

// Draws a card, shows it face up in the dealer's next place and counts it.
void dealDealerCard(GameState& game, Console& console) {
    game.hand.card = drawCard(game.run.random);
    game.drawRow = game.hand.dealerRow;
    game.drawColumn = cardColumn(game.hand.dealer.cardCount);
    drawCardPicture(game, console);
    game.hand.dealer.cardCount += 1;
    game.hand.dealer.aceCount += game.hand.card.cardAce;
    game.hand.dealer.hardTotal += game.hand.card.cardPoints;
}

bool standsOn(float total) { return total >= standFrom && total <= twentyOne; }

// The face-up card and the hole card beside it. The single card's soft total
// stays its hard total, so an ace shows as 1 with the soft 11 beside it.
void dealOpening(GameState& game, Console& console) {
    dealDealerCard(game, console);
    game.hand.dealer.softTotal = game.hand.dealer.hardTotal;
    showTotals(game, console);
    game.drawRow = game.hand.dealerRow;
    game.drawColumn = cardColumn(holeCardPlace);
    drawHoleCard(game, console);
}

// Turns the hole card and draws by the house rule.
void playDealerHand(GameState& game, Console& console) {
    for (;;) {
        dealDealerCard(game, console);
        Hand& dealer = game.hand.dealer;
        dealer.softTotal = softTotalOf(dealer.hardTotal, dealer.aceCount);
        showTotals(game, console);
        const DealerMove move = dealerMove(game);
        if (move == DealerMove::bust) {
            dealer.bustTotal = dealer.hardTotal;
            dealer.hardTotal = 0;
        }
        if (move != DealerMove::draw) return;
    }
}

}  // namespace

DealerMove dealerMove(const GameState& game) {
    const Hand& dealer = game.hand.dealer;
    if (dealer.hardTotal > twentyOne) return DealerMove::bust;
    if (standsOn(dealer.hardTotal)) return DealerMove::standOnHard;
    if (standsOn(dealer.softTotal)) return DealerMove::standOnSoft;
    const bool playerHasNatural = game.hand.player.softTotal == twentyOne && game.hand.player.cardCount == 2;
    // Against the player's natural the dealer takes no card after the hole card.
    if (playerHasNatural && dealer.softTotal < twentyOne) return DealerMove::stopForNatural;
    return DealerMove::draw;
}

void dealerTurn(GameState& game, Console& console) {
    if (game.hand.dealer.hardTotal == 0) {
        dealOpening(game, console);
    } else {
        playDealerHand(game, console);
    }
}

}  // namespace twentyone
