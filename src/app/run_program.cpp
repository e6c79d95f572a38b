#include "app/run_program.h"

#include <string>

#include "app/console_check_screen.h"
#include "app/play_hand.h"

namespace twentyone {

namespace {

constexpr float standardPauseSeconds = 0.25F;
constexpr float startingBankroll = 100;
// The codes of the key read stay on the first screen this long before the
// first hand clears it.
constexpr double keyCodesSeconds = 0.5;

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

void seedFromClock(GameState& game, Console& console) {
    game.timeText = console.clockText();
    // "hh:mm:ss": the minutes are characters 4-5, the seconds 7-8.
    std::string minutesAndSeconds = game.timeText.substr(3, 2);
    minutesAndSeconds.append(game.timeText, 6, 2);
    game.seedValue = static_cast<float>(std::stoi(minutesAndSeconds));
    seedRandom(console.random, static_cast<double>(game.seedValue));
}

void startProgram(GameState& game, Console& console) {
    game.pauseSeconds = standardPauseSeconds;
    game.commandLine = console.commandArgument();
    showConsoleCheck(game, console);
    seedFromClock(game, console);
    game.bankroll = startingBankroll;
}

void runProgram(GameState& game, Console& console) {
    startProgram(game, console);
    console.waitUntil(console.monotonicSeconds() + keyCodesSeconds);
    // There is no main menu yet, so ordinary play, too, goes straight to the
    // table, and the menu and the closing verdict end the program.
    SessionState state = SessionState::playingHands;
    for (;;) {
        switch (state) {
            case SessionState::playingHands:
                state = playHands(game, console);
                break;
            case SessionState::starting:
            case SessionState::inMenu:
            case SessionState::ending:
                console.exitProgram();
        }
    }
}

}  // namespace twentyone
