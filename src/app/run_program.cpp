#include "app/run_program.h"

#include <string>

#include "app/console_check_screen.h"

namespace twentyone {

namespace {

constexpr float standardPauseSeconds = 0.25F;
constexpr float startingBankroll = 100;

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
    showStartUpValues(game, console);
    console.exitProgram();
}

}  // namespace twentyone
