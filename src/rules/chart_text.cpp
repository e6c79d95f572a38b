#include "rules/chart_text.h"

#include <cmath>
#include <cstdio>

#include "rules/card.h"

namespace twentyone {

namespace {

std::string cardHeading(int dealerCard) { return dealerCard == acePoints ? "A" : std::to_string(dealerCard); }

// "1,150" for 1150.
std::string groupedByThousands(long long whole) {
    std::string digits = std::to_string(whole);
    for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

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
    constexpr double hundredthsOfACent = 10000;
    constexpr long long tenCents = 1000;
    // Rounded once to the finest figure shown, so that the sign and the
    // form both go by what is written.
    const long long fine = std::llround(std::abs(value) * hundredthsOfACent);
    if (fine == 0) return "$0.00";
    const std::string sign = value < 0 ? "-$" : "$";
    char buffer[32];
    if (fine < tenCents) {
        std::snprintf(buffer, sizeof buffer, "0.%04lld", fine);
        return sign + buffer;
    }
    const long long cents = std::llround(std::abs(value) * 100);
    std::snprintf(buffer, sizeof buffer, ".%02lld", cents % 100);
    return sign + groupedByThousands(cents / 100) + buffer;
}

}  // namespace twentyone
