#include "rules/play_rule.h"

#include "rules/chart_text.h"

namespace twentyone {

namespace {

const char* choiceGerund(Choice choice) { return choice == Choice::hit ? "hitting" : "standing"; }

Choice otherThan(Choice choice) { return choice == Choice::hit ? Choice::stand : Choice::hit; }

std::string hardRule(int total) {
    if (total <= 11) return "hard 4-11: always hit";
    if (total == 12) return "hard 12: hit against 2-3 and 7-A, stand against 4-6";
    if (total <= 16) return "hard 13-16: stand against 2-6, hit against 7-A";
    return "hard 17-21: always stand";
}

std::string softRule(int total) {
    if (total <= 17) return "soft 12-17: always hit";
    if (total == 18) return "soft 18: hit against 9 and 10, stand against the rest";
    return "soft 19-21: always stand";
}

}  // namespace

const char* choiceWord(Choice choice) { return choice == Choice::hit ? "hit" : "stand"; }

std::string ruleOf(const ChartCell& cell) { return cell.soft ? softRule(cell.total) : hardRule(cell.total); }

std::optional<std::string> closeCallText(const CellOdds& odds) {
    const Choice chart = odds.chartChoice;
    const Choice other = otherThan(chart);
    const double margin = odds.valueOf(chart) - odds.valueOf(other);
    if (margin < 0)
        return std::string("a close call: ") + choiceGerund(other) + " is in fact better here, by " +
               dollarsText(-margin);
    if (margin >= closeCallDollars) return std::nullopt;
    return std::string("a close call: ") + choiceGerund(other) + " gives away only " + dollarsText(margin);
}

std::string closeCallMark(const CellOdds& odds) {
    const Choice other = otherThan(odds.chartChoice);
    const double margin = odds.valueOf(odds.chartChoice) - odds.valueOf(other);
    if (margin < 0) return std::string("; ") + choiceWord(other) + " is better";
    return margin < closeCallDollars ? "; a close call" : "";
}

}  // namespace twentyone
