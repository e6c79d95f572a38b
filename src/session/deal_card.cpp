#include "session/deal_card.h"

#include "rules/card_draw.h"
#include "rules/hand_count.h"
#include "screens/card_pictures.h"

namespace twentyone {

void dealCard(Console& console, Hand& hand, TablePictures& table, int row, RandomState& random,
              float pauseSeconds) {
    dealCard(console, hand, table, row, drawCard(random), pauseSeconds);
}

void dealCard(Console& console, Hand& hand, TablePictures& table, int row, const Card& card,
              float pauseSeconds) {
    drawCardPicture(console, table, faceUpPicture(card, row, cardColumn(hand.cardCount)), pauseSeconds);
    hand = withCard(hand, card);
}

}  // namespace twentyone
