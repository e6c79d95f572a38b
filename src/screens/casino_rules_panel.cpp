#include "screens/casino_rules_panel.h"

#include <sstream>
#include <string>
#include <vector>

namespace twentyone {

namespace {

// The panel's text starts one column in, as the seed's does.
constexpr std::size_t textWidth = rulesPanelWidth - 1;

std::string panelLine(const std::string& text) {
    std::string line = " " + text;
    line.resize(rulesPanelWidth, ' ');
    return line;
}

// The words in lines of the panel's width, none broken.
std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > textWidth) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

RulesPanel casinoRulesPanel(const casino::CasinoRules& rules) {
    std::vector<std::string> lines = {"     Rules of Play",
                                      "",
                                      "It's you against the",
                                      "Dealer in a game of 21.",
                                      "",
                                      "Hit, stand, double,",
                                      "split and surrender as",
                                      "these rules allow:",
                                      ""};
    for (const std::string& line : wrapped(casino::rulesDescription(rules) + ".")) lines.push_back(line);
    for (const char* line : {"", "The bet is one dollar a", "hand; a double or a", "split adds one more."})
        lines.emplace_back(line);
    RulesPanel panel;
    for (std::size_t row = 0; row < panel.size(); ++row)
        panel[row] = panelLine(row < lines.size() ? lines[row] : "");
    return panel;
}

}  // namespace twentyone
