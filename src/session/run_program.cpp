#include "session/run_program.h"

#include <string>

#include "screens/main_menu.h"
#include "screens/title_screen.h"
#include "screens/verdict.h"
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

void seedFromClock(GameState& game, Console& console) {
    game.timeText = console.clockText();
    // "hh:mm:ss": the minutes are characters 4-5, the seconds 7-8.
    std::string minutesAndSeconds = game.timeText.substr(3, 2);
    minutesAndSeconds.append(game.timeText, 6, 2);
    game.seedValue = static_cast<float>(std::stoi(minutesAndSeconds));
    seedRandom(game.run.random, static_cast<double>(game.seedValue));
}

void startProgram(GameState& game, Console& console) {
    game.run.pauseSeconds = standardPauseSeconds;
    const Text modeText = console.commandArgument();
    game.run.mode = modeOf(modeText);
    game.run.helpOn = helpOnAtStart(modeText);
    showTitle(console, game.run.pauseSeconds);
    seedFromClock(game, console);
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
                runMainMenu(game, console);  // returns on Play; Quit ends the session there
                state = SessionState::playingHands;
                break;
            case SessionState::playingHands:
                state = playHands(game, console);
                break;
            case SessionState::ending:
                endSession(game, console);
        }
    }
}

}  // namespace twentyone
