#include "screens/scoreboard.h"

#include "console/colours.h"
#include "console/number_text.h"

namespace twentyone {

namespace {

constexpr int scoreboardRow = 25;

}  // namespace

void showScoreboard(GameState& game, Console& console) {
    console.setColour(colour::white, colour::magenta);
    console.locate(scoreboardRow, 1);
    console.printText(Text(80, ' '));
    console.locate(scoreboardRow, 3);
    console.printText("Dealer Wins=");
    printNumber(console, static_cast<float>(game.session.score.dealerWins));
    console.locate(scoreboardRow, 23);
    console.printText("Player Wins=");
    printNumber(console, static_cast<float>(game.session.score.playerWins));
    console.locate(scoreboardRow, 43);
    console.printText("Bankroll= ");
    printMoney(console, game.session.score.bankroll);
    console.locate(scoreboardRow, 65);
    console.printText("BlackJacks=");
    printNumber(console, static_cast<float>(game.session.score.blackjacks));
}

void showScoreboard(Console& console, const Score& score) {
    GameState game;
    game.session.score = score;
    showScoreboard(game, console);
}

}  // namespace twentyone
