// What the table screen shows where a test needs it, and the waits for it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "pty_terminal.h"

namespace twentyone::e2e {

constexpr int scoreboardRow = 25;
constexpr int dealerCardsRow = 6;
constexpr int dealerTotalsRow = 10;
constexpr int playerCardsRow = 13;
constexpr int playerTotalsRow = 17;
constexpr int choiceRow = 21;

inline constexpr std::string_view hitBox = "║  Hit  ║";
// The Quit box: the P of Play blinks.
inline constexpr std::string_view quitBox = "║ Quit  ║";
inline constexpr std::string_view hardChartHead = "║Your ║    Dealer's Face-Up Card    ║";
// The row under the head that tells the two charts apart.
inline constexpr std::string_view hardChartMark = "║Hard ╠══╤";
inline constexpr std::string_view softChartMark = "║Soft ╠══╤";

// The counter after a label of the scoreboard; -1 when the label is not there.
inline int scoreboardCounter(const PtyTerminal& terminal, std::string_view label) {
    const std::string row = terminal.row(scoreboardRow);
    const auto at = row.find(label);
    if (at == std::string::npos) return -1;
    return std::atoi(row.c_str() + at + label.size());
}

// Hands won by either side, as the scoreboard counts them; ties count for nobody.
inline int handsWon(const PtyTerminal& terminal) {
    const int dealer = scoreboardCounter(terminal, "Dealer Wins=");
    const int player = scoreboardCounter(terminal, "Player Wins=");
    return dealer < 0 || player < 0 ? 0 : dealer + player;
}

// The glyphs of the cells from the column on.
inline std::string textAt(const PtyTerminal& terminal, int row, int column, int count) {
    std::string text;
    for (int c = column; c < column + count; ++c) text += terminal.cell(row, c).text;
    return text;
}

inline bool rowShows(const PtyTerminal& terminal, int row, std::string_view text) {
    return terminal.row(row).find(text) != std::string::npos;
}

// The whole choice area of a decision is on the screen: its last line, the
// legend's third, comes last in the update that shows it.
inline bool waitsForAChoice(const PtyTerminal& terminal) {
    return rowShows(terminal, choiceRow, hitBox) &&
           rowShows(terminal, choiceRow + 1, "F3= Show Player Correct Choice");
}

inline ::testing::AssertionResult showsTable(PtyTerminal& terminal) {
    if (terminal.waitForText("Dealer is showing")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no table; the terminal shows:\n" << terminal.screenText();
}

}  // namespace twentyone::e2e
