#include "session/history_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace twentyone {

namespace {

double percentKnown(std::vector<Decision>::const_iterator first, std::vector<Decision>::const_iterator last) {
    const auto known = std::count_if(first, last, knewIt);
    return 100.0 * static_cast<double>(known) / static_cast<double>(last - first);
}

// The decisions before this run, and this run's own.
struct Split {
    std::vector<Decision> before;
    std::vector<Decision> now;
};

Split splitAt(const std::vector<PastRun>& runs, std::int64_t thisRun) {
    Split split;
    for (const PastRun& run : runs) {
        if (thisRun != 0 && run.number == thisRun)
            split.now.insert(split.now.end(), run.decisions.begin(), run.decisions.end());
        else if (thisRun == 0 || run.number < thisRun)
            split.before.insert(split.before.end(), run.decisions.begin(), run.decisions.end());
    }
    return split;
}

std::string levelLine(const std::vector<Decision>& before) {
    const std::size_t counted = std::min(before.size(), levelDecisions);
    const std::string over = counted < before.size()
                                 ? "last " + std::to_string(counted) + " of " + std::to_string(before.size())
                             : before.size() == 1 ? "1 decision"
                                                  : "all " + std::to_string(before.size()) + " decisions";
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "Your level before this run: %.1f%% right at the first choice (%s).\n",
                  percentKnown(before.end() - static_cast<long>(counted), before.end()), over.c_str());
    return buffer;
}

// This run against the level, in points rounded to a tenth.
std::string comparisonLine(double level, double now) {
    const double points = std::round((now - level) * 10) / 10;
    char buffer[120];
    if (points == 0) {
        std::snprintf(buffer, sizeof buffer, "This run: %.1f%%, the same.\n", now);
    } else {
        std::snprintf(buffer, sizeof buffer, "This run: %.1f%%, %.1f point%s %s that.\n", now,
                      std::fabs(points), std::fabs(points) == 1 ? "" : "s", points > 0 ? "above" : "below");
    }
    return buffer;
}

}  // namespace

std::string historyLine(const std::vector<PastRun>& runs, std::int64_t thisRun) {
    const Split split = splitAt(runs, thisRun);
    if (split.before.empty() && split.now.empty()) return "";
    if (split.before.empty()) {
        char buffer[120];
        std::snprintf(buffer, sizeof buffer,
                      "Your history begins with this run: %.1f%% right at the first choice.\n",
                      percentKnown(split.now.begin(), split.now.end()));
        return buffer;
    }
    const std::string level = levelLine(split.before);
    if (split.now.empty()) return level + "This run kept no decisions.\n";
    const std::size_t counted = std::min(split.before.size(), levelDecisions);
    return level +
           comparisonLine(percentKnown(split.before.end() - static_cast<long>(counted), split.before.end()),
                          percentKnown(split.now.begin(), split.now.end()));
}

}  // namespace twentyone
