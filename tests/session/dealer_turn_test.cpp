#include "session/dealer_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_console.h"
#include "screens/card_pictures.h"
#include "trimmed.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::HandConsole;
using testing::trimmed;

constexpr int dealerRow = 6;
constexpr int totalsRow = 10;
constexpr float pauseSeconds = 0.25F;

// A hand as it starts, and the generator whose draws the test chooses.
struct HandStart {
    HandRecord hand;
    RandomState random;
    void dealOpening(HandConsole& t) { dealDealerOpening(t.console, hand, random, pauseSeconds); }
    void playOut(HandConsole& t) { playDealerHand(t.console, hand, random, pauseSeconds); }
};

// The dealer's totals line without its trailing blanks.
std::string dealerTotalsLine(const HandConsole& t) {
    return trimmed(cellsText(t.console.screen(), totalsRow, 11, 55));
}

TEST(DealerTurn, OpeningShowsOneCardFaceUpAndTheHoleCardBesideIt) {
    struct Case {
        std::string card;
        float hardTotal;
        std::string totals;
    };
    const Case cases[] = {
        {"Ace", 1, "Dealer is showing  1  and a Soft 11"},  // the single card's soft total is its hard one
        {"10", 10, "Dealer is showing  10"},
        {"Queen", 10, "Dealer is showing  10"},
        {"6", 6, "Dealer is showing  6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        HandConsole t;
        HandStart game;
        t.terminal.deal(game.random);
        t.terminal.chooseCards({c.card});
        game.dealOpening(t);

        EXPECT_EQ(game.hand.dealer.hardTotal, c.hardTotal);
        EXPECT_EQ(game.hand.dealer.softTotal, c.hardTotal);
        EXPECT_EQ(game.hand.dealer.cardCount, 1);
        EXPECT_EQ(game.hand.dealer.aceCount, c.card == "Ace" ? 1 : 0);
        EXPECT_EQ(t.terminal.cardsDrawn(), 1) << "the hole card is not drawn until it is turned";
        EXPECT_EQ(cellsText(t.console.screen(), dealerRow, 11, c.card.size()), c.card);
        EXPECT_EQ(cellsText(t.console.screen(), dealerRow, 18, 5), "▓▓▓▓▓");
        EXPECT_EQ(cellsText(t.console.screen(), dealerRow + 2, 18, 5), "▓▓▓▓▓");
        EXPECT_EQ(dealerTotalsLine(t), c.totals);
    }
}

struct PlayCase {
    const char* name;
    std::vector<std::string> cards;  // the face-up card, the turned hole card, then the draws
    bool playerNatural;
    float hardTotal;  // as the dealer's turn leaves it: 0 after a bust
    float softTotal;
    float bustTotal;
    std::string totals;
};

TEST(DealerTurn, PlaysTheHouseRuleAfterThePlayerStood) {
    // clang-format off
    const PlayCase cases[] = {
        {"soft 17 stands", {"Ace", "6"}, false, 7, 17, 0, "Dealer is showing  7  and a Soft 17"},
        {"hard 16 draws, 21 stands", {"10", "6", "5"}, false, 21, 21, 0, "Dealer is showing  21"},
        {"soft 23 counts hard 13 and draws on",
         {"6", "6", "Ace", "4"}, false, 17, 27, 0, "Dealer is showing  17"},
        {"soft 16 draws, hard 15 draws on",
         {"Ace", "5", "9", "2"}, false, 17, 27, 0, "Dealer is showing  17"},
        {"two aces are a soft 12 and draw", {"Ace", "Ace", "5"}, false, 7, 17, 0,
         "Dealer is showing  7  and a Soft 17"},
        {"bust", {"10", "6", "9"}, false, 0, 25, 25, "Dealer is showing  25"},
        {"stops at 15 against a natural", {"10", "5"}, true, 15, 15, 0, "Dealer is showing  15"},
        {"stands on 17 against a natural", {"10", "7"}, true, 17, 17, 0, "Dealer is showing  17"},
        {"soft 21 against a natural", {"10", "Ace"}, true, 11, 21, 0,
         "Dealer is showing  11  and a Soft 21"},
        {"without a natural 15 draws", {"10", "5", "King"}, false, 0, 25, 25, "Dealer is showing  25"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandConsole t;
        HandStart game;
        t.terminal.deal(game.random);
        game.hand.playerNatural = c.playerNatural;
        t.terminal.chooseCards(c.cards);
        game.dealOpening(t);
        game.playOut(t);

        EXPECT_EQ(t.terminal.cardsDrawn(), static_cast<int>(c.cards.size()));
        EXPECT_EQ(game.hand.dealer.cardCount, static_cast<int>(c.cards.size()));
        EXPECT_EQ(game.hand.dealer.hardTotal, c.hardTotal);
        EXPECT_EQ(game.hand.dealer.softTotal, c.softTotal);
        if (c.bustTotal > 0) {
            EXPECT_EQ(game.hand.dealer.bustTotal, c.bustTotal);
        }
        EXPECT_EQ(dealerTotalsLine(t), c.totals);
        // Every card face up in its place, the turned card over the hole card.
        for (std::size_t k = 0; k < c.cards.size(); ++k) {
            const int column = 11 + 7 * static_cast<int>(k);
            EXPECT_EQ(cellsText(t.console.screen(), dealerRow, column, c.cards[k].size()), c.cards[k])
                << "card " << k;
        }
    }
}

// Aces and small cards: the hand passes ten cards without standing or going
// over; from the eleventh on the newest picture takes the tenth place.
TEST(DealerTurn, AHandOfMoreThanTenCardsKeepsItsPicturesOnTheScreen) {
    HandConsole t;
    HandStart game;
    t.terminal.deal(game.random);
    const std::vector<std::string> cards = {"Ace", "Ace", "Ace", "Ace", "Ace", "Ace",
                                            "6",   "Ace", "Ace", "Ace", "Ace", "5"};
    t.terminal.chooseCards(cards);
    game.dealOpening(t);
    game.playOut(t);
    int highestColumn = 0;
    for (int i = 0; i < game.hand.tablePictures.count; ++i) {
        highestColumn =
            std::max(highestColumn, game.hand.tablePictures.pictures[static_cast<std::size_t>(i)].column);
    }

    EXPECT_EQ(game.hand.dealer.cardCount, 12);
    EXPECT_EQ(game.hand.dealer.aceCount, 10);
    EXPECT_EQ(game.hand.dealer.hardTotal, 21);
    EXPECT_EQ(dealerTotalsLine(t), "Dealer is showing  21");
    EXPECT_EQ(highestColumn, 74);
    EXPECT_EQ(cellsText(t.console.screen(), dealerRow, 74, 5), "5████");
    EXPECT_EQ(cellsText(t.console.screen(), dealerRow + 2, 74, 5), "████5");
    EXPECT_EQ(cellsText(t.console.screen(), dealerRow, 67, 5), "Ace██") << "the ninth place keeps its card";
    EXPECT_EQ(cellsText(t.console.screen(), dealerRow + 3, 1, 80), std::string(80, ' '))
        << "nothing wrapped onto the next row";
    EXPECT_EQ(game.hand.tablePictures.count, 10) << "one picture for each place";
}

}  // namespace
}  // namespace twentyone
