#include "session/casino_run_program.h"

#include "screens/casino_rules_panel.h"
#include "screens/verdict.h"
#include "session/casino_hand.h"
#include "session/run_program.h"

namespace twentyone {

void runCasinoProgram(Console& console, const casino::CasinoRules& rules, RunRecord& run,
                      SessionRecord& session) {
    CasinoGame game{casino::computeStrategy(rules), {}, false};
    const RulesPanel panel = casinoRulesPanel(rules);
    startProgram(console, run, session.score);
    game.shoe = casino::shuffledShoe(rules.decks, run.random);
    runSessions(console, run, session, SessionState::inMenu, panel,
                [&] { return playCasinoHand(console, game, run, session); });
}

}  // namespace twentyone
