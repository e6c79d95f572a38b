#include "rules/casino_warning_text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace twentyone::casino {

namespace {

constexpr std::array<const char*, 5> words = {"STAND", "HIT", "DOUBLE", "SPLIT", "SURRENDER"};
constexpr std::array<const char*, 5> doings = {"Standing", "Hitting", "Doubling", "Splitting",
                                               "Surrendering"};

std::size_t indexOf(Play play) { return static_cast<std::size_t>(play); }

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

std::string cardWord(int rank, bool plural) {
    if (rank == 1) return plural ? "Aces" : "Ace";
    return std::to_string(rank) + (plural ? "s" : "");
}

std::string handWords(const CorrectPlay& correct) {
    switch (correct.chart) {
        case ChartKind::pairs:
            return "Pair of " + cardWord(correct.row, true);
        case ChartKind::soft:
            return "Soft " + std::to_string(correct.row + 11);
        case ChartKind::hard:
            break;
    }
    return "Hard " + std::to_string(correct.row);
}

std::string againstCard(int upCard) {
    return upCard == 1 || upCard == 8 ? "an " + cardWord(upCard, false) : "a " + cardWord(upCard, false);
}

std::string fitted(std::string line) {
    if (line.size() > warningWidth) line.resize(warningWidth);
    return line;
}

std::string changeQuestion(const std::string& from, const std::string& to) {
    std::string question = "Would you like to change your choice from " + from + " to " + to + " (Y/n)?";
    if (question.size() > warningWidth - 3)
        question = "Would you like to change from " + from + " to " + to + " (Y/n)?";
    return fitted(question);
}

}  // namespace

std::string playWord(Play play) { return words[indexOf(play)]; }

std::string dollarsText(double dollars) {
    char buffer[32];
    const double magnitude = std::fabs(dollars);
    std::snprintf(buffer, sizeof buffer, magnitude > 0 && magnitude < 0.005 ? "$%.3f" : "$%.2f", magnitude);
    return buffer;
}

WarningText playWarning(const CorrectPlay& correct, int upCard, Play chosen) {
    WarningText text;
    text.firstLine = fitted("WARNING!!  " + handWords(correct) + " against " + againstCard(upCard) +
                            ": the chart says " + playWord(correct.play) + ".");
    // The cell's values are those of its two-card hands; a hand of more
    // cards has no figure of its own, only the chart's word.
    const auto away = givenAway(correct, chosen);
    if (away && *away > 0) {
        text.secondLine =
            fitted(std::string(doings[indexOf(chosen)]) + " here gives away " + dollarsText(*away) +
                   " of each $1 against " + lower(doings[indexOf(correct.play)]) + ".");
    } else {
        text.secondLine = fitted(std::string(doings[indexOf(chosen)]) + " here is not the chart's play: " +
                                 lower(doings[indexOf(correct.play)]) + " is.");
    }
    text.question = changeQuestion(playWord(chosen), playWord(correct.play));
    return text;
}

WarningText insuranceWarning(double insuranceValue, bool taken) {
    WarningText text;
    const double away = std::fabs(insuranceValue);
    if (taken) {
        text.firstLine = "WARNING!!  Against the dealer's Ace the chart says no insurance.";
        text.secondLine =
            fitted("Insurance here gives away " + dollarsText(away) + " of each $1 against declining it.");
        text.question = changeQuestion("INSURANCE", "NO INSURANCE");
    } else {
        text.firstLine = "WARNING!!  More than a third of the cards left are tens.";
        text.secondLine =
            fitted("Declining here gives away " + dollarsText(away) + " of each $1 against insurance.");
        text.question = changeQuestion("NO INSURANCE", "INSURANCE");
    }
    return text;
}

}  // namespace twentyone::casino
