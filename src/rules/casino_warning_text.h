// The words of the casino game's warnings: the hand and the chart's play,
// what the player's choice gives away per $1 against it, and the question
// whether to change. Each line fits the 64 columns of the message box.
#pragma once

#include <optional>
#include <string>

#include "rules/casino_correct_play.h"

namespace twentyone::casino {

struct WarningText {
    std::string firstLine;
    std::string secondLine;
    std::string question;
};

inline constexpr std::size_t warningWidth = 64;

// "HIT", "STAND", "DOUBLE", "SPLIT", "SURRENDER".
std::string playWord(Play play);

// "$0.13", and to a tenth of a cent below one cent: "$0.004".
std::string dollarsText(double dollars);

WarningText playWarning(const CorrectPlay& correct, int upCard, Play chosen);

// The insurance taken where the chart declines it, or the other way round.
WarningText insuranceWarning(double insuranceValue, bool taken);

}  // namespace twentyone::casino
