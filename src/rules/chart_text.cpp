#include "rules/chart_text.h"

#include <cstdio>

#include "rules/card.h"

namespace twentyone {

namespace {

std::string cardHeading(int dealerCard) { return dealerCard == acePoints ? "A" : std::to_string(dealerCard); }

}  // namespace

std::string chartHeadingLine() {
    std::string line(chartLabelWidth, ' ');
    for (const int card : faceUpCards) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%*s ", chartValueWidth, cardHeading(card).c_str());
        line += buffer;
    }
    return withoutTrailingBlanks(line) + "\n";
}

std::string chartRowLabel(bool soft, int total) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s %2d", soft ? "soft" : "hard", total);
    std::string label = buffer;
    label.resize(chartLabelWidth, ' ');
    return label;
}

std::string withoutTrailingBlanks(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string dollarsText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s$%.4f", value < -0.00005 ? "-" : "", value < 0 ? -value : value);
    return buffer;
}

}  // namespace twentyone
