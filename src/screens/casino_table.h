// The casino game's table: the seed's frame, header bar and message box,
// with the rules on the top row, the dealer's cards and line, the player's
// hands side by side (a split's hands each in a slot of its own, the hand
// in play marked), and the keys' legend and the shoe on row 24. Everything
// is drawn from the view it is given.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "rules/casino_player_hand.h"
#include "rules/casino_rules.h"
#include "rules/score.h"
#include "screens/table_pictures.h"

namespace twentyone {

struct CasinoTableView {
    casino::CasinoRules rules;
    std::vector<Card> dealer;
    bool holeCardDown = false;  // the dealer's second card is the hole card, face down
    std::vector<casino::CasinoHand> hands;
    int handInPlay = -1;               // none once the player is done
    std::vector<std::string> results;  // each hand's, once settled
    std::string shoeLine;
};

inline constexpr int casinoRulesRow = 1;
inline constexpr int casinoLegendRow = 24;

// The whole screen, without pauses or clicks.
void drawCasinoTable(Console& console, const CasinoTableView& view, const Score& score);
void drawDealerSide(Console& console, const CasinoTableView& view);
void drawPlayerSide(Console& console, const CasinoTableView& view);
void drawLegendAndShoe(Console& console, const CasinoTableView& view);

// Where the dealer's next card and a hand's next card will lie.
CardPicture nextDealerPicture(const CasinoTableView& view, const Card& card);
CardPicture nextPlayerPicture(const CasinoTableView& view, std::size_t hand, const Card& card);

// The text of a money change: "+$1.50", "-$1", "$0".
std::string changeText(float change);

}  // namespace twentyone
