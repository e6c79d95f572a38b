// Each pass draws the boxes again and takes one key. A letter of a play
// the table does not allow now is refused by its tone, as any other key.
#include "session/casino_choice.h"

#include <string>

#include "console/key_reading.h"
#include "rules/casino_hand_result.h"
#include "rules/casino_warning_text.h"
#include "screens/casino_charts.h"
#include "screens/casino_choice_boxes.h"
#include "screens/casino_questions.h"

namespace twentyone {

namespace {

using casino::Play;

std::string allowedKeys(const casino::PlaySet& allowed, bool withEnter) {
    std::string keys = "1234";
    for (Play play : casino::allPlays)
        if (casino::has(allowed, play)) keys += playKey(play);
    if (withEnter) keys += '\r';
    return keys;
}

void showChart(Console& console, const casino::CasinoStrategy& strategy, const CasinoTableView& view,
               const Score& score, casino::ChartKind kind) {
    showCasinoChart(console, strategy, kind);
    drawCasinoTable(console, view, score);
}

}  // namespace

Play enterCasinoChoice(Console& console, const casino::CasinoStrategy& strategy, const CasinoTableView& view,
                       const Score& score, const casino::PlaySet& allowed, const casino::CorrectPlay& correct,
                       Switches switches) {
    bool showCorrectOnce = false;  // F3 makes the correct letter blink until the next key
    for (;;) {
        const bool blinks = switches.helpOn || showCorrectOnce;
        drawCasinoChoiceBoxes(console, allowed, correct.play, blinks);
        showCorrectOnce = false;
        const KeyPress press = waitKey(console, allowedKeys(allowed, blinks));
        if (!press.allowed) continue;
        const char key = press.key.front();
        if (key == '1') showChart(console, strategy, view, score, casino::ChartKind::hard);
        if (key == '2') showChart(console, strategy, view, score, casino::ChartKind::soft);
        if (key == '4') showChart(console, strategy, view, score, casino::ChartKind::pairs);
        if (key == '3') showCorrectOnce = true;
        if (key >= '1' && key <= '4') continue;
        Play chosen = correct.play;
        for (Play play : casino::allPlays)
            if (playKey(play) == key) chosen = play;
        if (chosen == correct.play || !switches.warningOn) return chosen;
        const int upCard = casino::cardPoints(view.dealer.front());
        return offerChange(console, casino::playWarning(correct, upCard, chosen)) ? correct.play : chosen;
    }
}

bool enterInsurance(Console& console, const casino::CasinoRules& rules, const std::vector<Card>& playerCards,
                    Switches switches) {
    const double value = casino::insuranceValue(rules, playerCards);
    const bool correct = value > 0;
    const bool taken = askInsurance(console, correct, switches.helpOn);
    if (taken == correct || !switches.warningOn) return taken;
    return offerChange(console, casino::insuranceWarning(value, taken)) ? correct : taken;
}

}  // namespace twentyone
