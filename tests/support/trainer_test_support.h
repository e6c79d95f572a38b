// What the trainer's tests share: a hand built from its cards, the table
// screen as a hand starts on it, the decision and the charts as the hand on
// the table asks for them, the tones as frequencies (the test kit's), and a
// comparison of two screens as the player sees them.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

#include "game_records.h"
#include "memory_devices.h"
#include "rules/card.h"
#include "rules/correct_choice.h"
#include "rules/hand_count.h"
#include "screens/scoreboard.h"
#include "screens/strategy_charts.h"
#include "screens/table_screen.h"
#include "session/choice_entry.h"
#include "session/play_hand.h"
#include "tone_frequencies.h"

namespace twentyone::testing {

// A card of these points, no more than the hand's count reads of it.
inline Card cardOf(float points) { return Card{"", points, points == acePoints ? 1.0F : 0.0F, "", 0}; }

// The hand of these cards (points, ace 1), counted as the turns count it.
inline Hand handOf(std::initializer_list<float> cardPoints) {
    Hand hand;
    for (const float points : cardPoints) hand = withCard(hand, cardOf(points));
    return hand;
}

// The dealer during the player's turn: the face-up card only.
inline Hand dealerShowing(float card) { return handOf({card}); }

// The correct choice for the hand on the table.
inline Choice correctChoiceOf(const HandRecord& hand) {
    return findCorrectChoice(hand.player, hand.dealer.hardTotal);
}

// The decision as the player's turn asks for it: the correct choice found
// for the hand, then the choice entry; decide() gives the choice taken.
inline EnteredChoice enter(Console& console, const testing::GameRecords& game) {
    return enterChoice(console, game.hand, correctChoiceOf(game.hand), game.session.score, game.run.mode,
                       game.run.switches);
}

inline Choice decide(Console& console, const testing::GameRecords& game) {
    return enter(console, game).taken;
}

using ShowChart = void (*)(Console&, const Score&, const Hand& dealer, const Hand& player,
                           const TablePictures&);

// A chart over the table of this game.
inline void showChart(ShowChart show, Console& console, const testing::GameRecords& game) {
    show(console, game.session.score, game.hand.dealer, game.hand.player, game.hand.tablePictures);
}

// A blank shows only its background, so its foreground does not count.
inline bool looksAlike(const Cell& a, const Cell& b) {
    if (a.code != b.code || a.attribute.background() != b.attribute.background() ||
        a.attribute.blinks() != b.attribute.blinks()) {
        return false;
    }
    return a.code == ' ' || a.attribute.foreground() == b.attribute.foreground();
}

// The cells where the two screens look different, as "row,column" items.
inline std::string visibleDifferences(const Screen& a, const Screen& b) {
    std::ostringstream out;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (!looksAlike(a.cell(row, column), b.cell(row, column))) out << row << ',' << column << ' ';
        }
    }
    return out.str();
}

}  // namespace twentyone::testing
