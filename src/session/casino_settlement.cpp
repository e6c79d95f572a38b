#include "session/casino_settlement.h"

#include <array>
#include <span>
#include <string>

#include "rules/casino_hand_result.h"
#include "rules/settlement_outcome.h"
#include "screens/casino_choice_boxes.h"
#include "screens/scoreboard.h"
#include "screens/settlement_boxes.h"
#include "screens/table_screen.h"
#include "session/settlement.h"

namespace twentyone {

namespace {

std::string resultWords(const casino::HandSettlement& settlement) {
    const std::string money = changeText(settlement.change);
    switch (settlement.result) {
        case casino::HandResult::win:
            return "WINS " + money;
        case casino::HandResult::natural:
            return "BlackJack " + money;
        case casino::HandResult::lose:
            return "Loses " + money;
        case casino::HandResult::busted:
            return "Busted " + money;
        case casino::HandResult::surrendered:
            return "Surrender " + money;
        case casino::HandResult::push:
            break;
    }
    return "Push";
}

}  // namespace

AfterHand settleCasinoHand(Console& console, const casino::CasinoRules& rules, CasinoTableView& view,
                           bool insured, Score& score, int& handsPlayed) {
    float net = 0;
    for (const casino::CasinoHand& hand : view.hands) {
        const casino::HandSettlement settlement = casino::settleHand(rules, hand, view.dealer);
        view.results.push_back(resultWords(settlement));
        net += settlement.change;
        if (settlement.result == casino::HandResult::natural) score.blackjacks += 1;
        if (settlement.change > 0) score.playerWins += 1;
        if (settlement.change < 0) score.dealerWins += 1;
    }
    if (insured) net += casino::insuranceChange(casino::isNaturalCards(view.dealer));
    score.bankroll += net;
    handsPlayed += 1;
    drawDealerSide(console, view);
    drawPlayerSide(console, view);
    clearMessageInside(console);
    const Winner winner = net > 0 ? Winner::player : (net < 0 ? Winner::dealer : Winner::tie);
    showOutcomeLine(console, winner);
    printAt(console, messageLastRow, 46, (insured ? "With insurance: " : "This hand: ") + changeText(net));
    for (const Tone& tone : settlementTune(winner, Mode::ordinary)) console.tone(tone);
    showScoreboard(console, score);
    return askPlayOrQuit(console, Mode::ordinary);
}

}  // namespace twentyone
