#include "session/run_program.h"

#include <string>

#include "screens/title_screen.h"
#include "screens/verdict.h"
#include "session/drill_deal.h"
#include "session/main_menu_control.h"
#include "session/play_hand.h"

namespace twentyone {

namespace {

constexpr float standardPauseSeconds = 0.25F;
constexpr float automaticPauseSeconds = 0.1F;  // so the hands follow each other

// Hand after hand while the settlements say so; then where the session goes.
SessionState playHands(const std::function<AfterHand()>& playOneHand) {
    for (;;) {
        switch (playOneHand()) {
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

Mode modeOf(const Text& modeText) { return modeText == "A" ? Mode::automatic : Mode::ordinary; }

bool helpOnAtStart(const Text& modeText) { return modeText == "H"; }

void seedFromClock(Console& console, RandomState& random) {
    const Text timeText = console.clockText();
    // "hh:mm:ss": the minutes are characters 4-5, the seconds 7-8.
    std::string minutesAndSeconds = timeText.substr(3, 2);
    minutesAndSeconds.append(timeText, 6, 2);
    const auto seedValue = static_cast<float>(std::stoi(minutesAndSeconds));
    seedRandom(random, static_cast<double>(seedValue));
}

void startProgram(Console& console, RunRecord& run, Score& score) {
    const Text modeText = console.commandArgument();
    run.mode = modeOf(modeText);
    run.pauseSeconds = run.mode == Mode::automatic ? automaticPauseSeconds : standardPauseSeconds;
    run.switches.helpOn = helpOnAtStart(modeText);
    // The title deals its cards at the standard pace in either mode.
    showTitle(console, standardPauseSeconds);
    seedFromClock(console, run.random);
    if (run.drill) seedDrillFromClock(console, run.drillRandom);
    score.bankroll = startingBankroll;
}

void runSessions(Console& console, RunRecord& run, SessionRecord& session, SessionState state,
                 const RulesPanel& panel, const std::function<AfterHand()>& playOneHand) {
    for (;;) {
        switch (state) {
            case SessionState::starting:
            case SessionState::inMenu:
                // Returns on Play; Quit ends the session there.
                runMainMenu(console, run.switches, session.score, panel);
                state = SessionState::playingHands;
                break;
            case SessionState::playingHands:
                state = playHands(playOneHand);
                break;
            case SessionState::ending:
                endSession(console, session.score.bankroll);
        }
    }
}

void runProgram(Console& console, RunRecord& run, SessionRecord& session, DecisionLog& history) {
    startProgram(console, run, session.score);
    const SessionState first =
        run.mode == Mode::automatic ? SessionState::playingHands : SessionState::inMenu;
    runSessions(console, run, session, first, seedRulesPanel(), [&] {
        // Each hand on a fresh record, so nothing of a hand outlives it.
        HandRecord hand;
        return playHand(console, run, session, hand, history);
    });
}

}  // namespace twentyone
