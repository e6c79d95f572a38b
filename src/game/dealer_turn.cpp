#include "game/dealer_turn.h"

#include "console/card_pictures.h"
#include "console/table_screen.h"
#include "game/card_draw.h"
#include "game/hand_totals.h"

namespace twentyone {

namespace {

constexpr float standFrom = 17;
constexpr float holeCardPlace = 1;  // the hole card lies where the second card will

// Draws a card, shows it face up in the dealer's next place and counts it.
void dealDealerCard(GameState& game, Console& console) {
    drawCard(game, console);
    game.drawRow = game.dealerRow;
    game.drawColumn = cardColumn(game.dealer.cardCount);
    drawCardPicture(game, console);
    game.dealer.cardCount += 1;
    game.dealer.aceCount += game.card.cardAce;
    game.dealer.hardTotal += game.card.cardPoints;
}

bool standsOn(float total) { return total >= standFrom && total <= twentyOne; }

// The face-up card and the hole card beside it. The single card's soft total
// stays its hard total, so an ace shows as 1 with the soft 11 beside it.
void dealOpening(GameState& game, Console& console) {
    dealDealerCard(game, console);
    game.dealer.softTotal = game.dealer.hardTotal;
    showTotals(game, console);
    game.drawRow = game.dealerRow;
    game.drawColumn = cardColumn(holeCardPlace);
    drawHoleCard(game, console);
}

// Turns the hole card and draws by the house rule.
void playDealerHand(GameState& game, Console& console) {
    for (;;) {
        dealDealerCard(game, console);
        Hand& dealer = game.dealer;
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
    const Hand& dealer = game.dealer;
    if (dealer.hardTotal > twentyOne) return DealerMove::bust;
    if (standsOn(dealer.hardTotal)) return DealerMove::standOnHard;
    if (standsOn(dealer.softTotal)) return DealerMove::standOnSoft;
    const bool playerHasNatural = game.player.softTotal == twentyOne && game.player.cardCount == 2;
    // Against the player's natural the dealer takes no card after the hole card.
    if (playerHasNatural && dealer.softTotal < twentyOne) return DealerMove::stopForNatural;
    return DealerMove::draw;
}

void dealerTurn(GameState& game, Console& console) {
    if (game.dealer.hardTotal == 0) {
        dealOpening(game, console);
    } else {
        playDealerHand(game, console);
    }
}

}  // namespace twentyone
