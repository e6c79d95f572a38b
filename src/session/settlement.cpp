#include "session/settlement.h"

#include <array>
#include <span>

#include "console/key_reading.h"
#include "rules/settlement_outcome.h"
#include "screens/scoreboard.h"
#include "screens/settlement_boxes.h"

namespace twentyone {

namespace {

const Text enter(1, '\r');

constexpr std::array<Tone, 1> shortLossTune = {{{200, 1}}};
constexpr std::array<Tone, 3> lossTune = {{{200, 2}, {400, 2}, {100, 5}}};
constexpr std::array<Tone, 1> shortWinTune = {{{900, 1}}};
constexpr std::array<Tone, 3> winTune = {{{700, 2}, {900, 2}, {800, 5}}};

}  // namespace

std::span<const Tone> settlementTune(Winner winner, Mode mode) {
    const bool automatic = mode == Mode::automatic;
    switch (winner) {
        case Winner::player:
            return automatic ? std::span<const Tone>(shortWinTune) : std::span<const Tone>(winTune);
        case Winner::dealer:
            return automatic ? std::span<const Tone>(shortLossTune) : std::span<const Tone>(lossTune);
        case Winner::tie:
            break;
    }
    return {};
}

AfterHand settleHand(Console& console, const HandRecord& hand, Mode mode, SessionRecord& session,
                     int& handsPlayed) {
    // A hand cut short by an Esc taken at the settlement before is not counted.
    if (session.escapePending()) return AfterHand::toSummary;
    handsPlayed += 1;
    session.keyTakenAtSettlement = console.readKey();
    const SettlementOutcome outcome =
        settlementOutcome(hand.dealer, hand.player, hand.playerNatural, session.score);
    showResultLines(console, outcome);
    clearHints(console);
    session.score = outcome.score;
    showOutcomeLine(console, outcome.winner);
    for (const Tone& tone : settlementTune(outcome.winner, mode)) console.tone(tone);
    showScoreboard(console, session.score);
    return askPlayOrQuit(console, mode);
}

AfterHand askPlayOrQuit(Console& console, Mode mode) {
    for (;;) {
        drawPlayAndQuitBoxes(console);
        if (mode == Mode::automatic) return AfterHand::nextHand;
        const KeyPress press = waitKey(console, "PQ" + enter);
        if (press.key == "Q") return AfterHand::toMainMenu;
        if (press.allowed) return AfterHand::nextHand;
    }
}

}  // namespace twentyone
