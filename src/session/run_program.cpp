#include "session/run_program.h"

#include <string>

#include "screens/title_screen.h"
#include "screens/verdict.h"
#include "session/main_menu_control.h"
#include "session/play_hand.h"

namespace twentyone {

namespace {

constexpr float standardPauseSeconds = 0.25F;

// Hand after hand while the settlements say so; then where the session goes.
SessionState playHands(GameState& game, Console& console) {
    for (;;) {
        switch (playHand(game, console)) {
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

void seedFromClock(RandomState& random, Console& console) {
    const Text timeText = console.clockText();
    // "hh:mm:ss": the minutes are characters 4-5, the seconds 7-8.
    std::string minutesAndSeconds = timeText.substr(3, 2);
    minutesAndSeconds.append(timeText, 6, 2);
    const auto seedValue = static_cast<float>(std::stoi(minutesAndSeconds));
    seedRandom(random, static_cast<double>(seedValue));
}

void startProgram(GameState& game, Console& console) {
    game.run.pauseSeconds = standardPauseSeconds;
    const Text modeText = console.commandArgument();
    game.run.mode = modeOf(modeText);
    game.run.helpOn = helpOnAtStart(modeText);
    showTitle(console, game.run.pauseSeconds);
    seedFromClock(game.run.random, console);
    game.session.score.bankroll = startingBankroll;
}

void runProgram(GameState& game, Console& console) {
    SessionState state = SessionState::starting;
    for (;;) {
        switch (state) {
            case SessionState::starting:
                startProgram(game, console);
                state = game.run.mode == Mode::automatic ? SessionState::playingHands : SessionState::inMenu;
                break;
            case SessionState::inMenu:
                // Returns on Play; Quit ends the session there.
                runMainMenu(game.run, game.session.score, console);
                state = SessionState::playingHands;
                break;
            case SessionState::playingHands:
                state = playHands(game, console);
                break;
            case SessionState::ending:
                endSession(console, game.session.score.bankroll);
        }
    }
}

}  // namespace twentyone
