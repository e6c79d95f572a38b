#include "session/casino_run_program.h"

#include "screens/casino_rules_panel.h"
#include "screens/verdict.h"
#include "session/casino_hand.h"
#include "session/main_menu_control.h"
#include "session/run_program.h"

namespace twentyone {

namespace {

SessionState playCasinoHands(Console& console, CasinoGame& game, RunRecord& run, SessionRecord& session) {
    for (;;) {
        switch (playCasinoHand(console, game, run, session)) {
            case AfterHand::nextHand:
                break;
            case AfterHand::toMainMenu:
                return SessionState::inMenu;
            case AfterHand::toSummary:
                return SessionState::ending;
        }
    }
}

}  // namespace

void runCasinoProgram(Console& console, const casino::CasinoRules& rules, RunRecord& run,
                      SessionRecord& session) {
    CasinoGame game{casino::computeStrategy(rules), {}, false};
    const RulesPanel panel = casinoRulesPanel(rules);
    startProgram(console, run, session.score);
    game.shoe = casino::shuffledShoe(rules.decks, run.random);
    SessionState state = SessionState::inMenu;
    for (;;) {
        switch (state) {
            case SessionState::starting:
            case SessionState::inMenu:
                runMainMenu(console, run.switches, session.score, panel);
                state = SessionState::playingHands;
                break;
            case SessionState::playingHands:
                state = playCasinoHands(console, game, run, session);
                break;
            case SessionState::ending:
                endSession(console, session.score.bankroll);
        }
    }
}

}  // namespace twentyone
