#include "rules/casino_chart_text.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "rules/card.h"
#include "rules/chart_text.h"

namespace twentyone::casino {

namespace {

constexpr int lineWidth = 78;
constexpr int entryLabelWidth = 6;
constexpr int entryWidth = 4;

// The rows of the three blocks, each with its label and its cells.
struct Row {
    std::string label;
    const ChartRow* cells;
};

struct Block {
    std::string_view title;
    std::vector<Row> rows;
};

std::vector<Block> blocksOf(const CasinoStrategy& strategy) {
    Block hard{"Hard", {}};
    for (int total = CasinoStrategy::lowestHard; total <= CasinoStrategy::highestHard; ++total)
        hard.rows.push_back({std::to_string(total),
                             &strategy.hard[static_cast<std::size_t>(total - CasinoStrategy::lowestHard)]});
    Block soft{"Soft", {}};
    for (std::size_t i = 0; i < strategy.soft.size(); ++i)
        soft.rows.push_back({"A," + std::to_string(i + 2), &strategy.soft[i]});
    Block pairs{"Pairs", {}};
    for (std::size_t i = 0; i < strategy.pairs.size(); ++i) {
        const std::string rank = i + 1 == strategy.pairs.size() ? "A" : std::to_string(i + 2);
        pairs.rows.push_back({rank + "," + rank, &strategy.pairs[i]});
    }
    return {hard, soft, pairs};
}

std::string cardHeading(int card) { return card == acePoints ? "A" : std::to_string(card); }

std::string padded(std::string text, int width) {
    text.resize(static_cast<std::size_t>(std::max<int>(width, static_cast<int>(text.size()))), ' ');
    return text;
}

std::string rightAligned(std::string_view text, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*.*s", width, static_cast<int>(text.size()), text.data());
    return buffer;
}

// Words on lines of at most lineWidth columns, the later lines indented.
std::string wrapped(std::string_view text, std::string_view indent) {
    std::string result;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(lineWidth)) {
            result += line + "\n";
            line = std::string(indent);
        } else if (!line.empty() && line != indent) {
            line += " ";
        }
        line += word;
        start = end + 1;
    }
    return result + line + "\n";
}

// The lead, then the rules in words and as items.
std::string rulesLines(std::string_view lead, const CasinoRules& rules) {
    return wrapped(
        std::string(lead) + "Rules: " + rulesDescription(rules) + " (--rules=" + rulesItems(rules) + ").",
        "  ");
}

std::string percentText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f%%", value * 100);
    return buffer;
}

std::string signedPercentText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.3f%%", value * 100);
    return buffer;
}

// Values in the program's way: a sign, no zero before the point.
std::string valueText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.3f", value);
    std::string text = buffer;
    if (text.size() > 2 && text[1] == '0') text.erase(1, 1);
    return text;
}

std::string houseEdgeLine(const CasinoStrategy& strategy) {
    return "House edge: " + percentText(-strategy.chartReturn) + " of each bet, playing this chart\n";
}

void appendEntries(std::string& text, const Block& block) {
    text += std::string(block.title) + "\n";
    std::string heading(entryLabelWidth, ' ');
    for (const int card : faceUpCards) heading += rightAligned(cardHeading(card), entryWidth);
    text += heading + "\n";
    for (const Row& row : block.rows) {
        std::string line = padded(row.label, entryLabelWidth);
        for (const ChartCell& cell : *row.cells) line += rightAligned(entryCode(cell.entry), entryWidth);
        text += line + "\n";
    }
}

constexpr std::string_view legend =
    "H  hit                              S  stand\n"
    "D  double, else hit                 Ds double, else stand\n"
    "P  split                            Ph split if a double after it is allowed,\n"
    "                                       else hit\n"
    "Rh surrender, else hit              Rs surrender, else stand\n"
    "Rp surrender, else split\n";

struct PlayBlock {
    Play play;
    std::string_view title;
};

constexpr std::array<PlayBlock, 5> playBlocks = {{{Play::stand, "Standing"},
                                                  {Play::hit, "Hitting (one card, then the best play on)"},
                                                  {Play::doubleDown, "Doubling"},
                                                  {Play::split, "Splitting"},
                                                  {Play::surrender, "Surrendering"}}};

bool anyAllows(const std::vector<Block>& blocks, Play play) {
    for (const Block& block : blocks) {
        for (const Row& row : block.rows) {
            for (const ChartCell& cell : *row.cells) {
                if (cell.values.allows(play)) return true;
            }
        }
    }
    return false;
}

void appendValues(std::string& text, const std::vector<Block>& blocks, const PlayBlock& playBlock) {
    text += std::string(playBlock.title) + "\n";
    text += chartHeadingLine();
    for (const Block& block : blocks) {
        for (const Row& row : block.rows) {
            bool any = false;
            std::string line = padded(
                block.title == "Hard" ? "hard " + rightAligned(row.label, 2) : row.label, chartLabelWidth);
            for (const ChartCell& cell : *row.cells) {
                if (!cell.values.allows(playBlock.play)) {
                    line += std::string(static_cast<std::size_t>(chartValueWidth) + 1, ' ');
                    continue;
                }
                any = true;
                const bool chartPlay = firstPlay(cell.entry) == playBlock.play;
                line += rightAligned(valueText(cell.values.of(playBlock.play)), chartValueWidth) +
                        (chartPlay ? "*" : " ");
            }
            if (any) text += withoutTrailingBlanks(line) + "\n";
        }
    }
}

}  // namespace

std::string strategyText(const CasinoStrategy& strategy) {
    std::string text =
        rulesLines("Basic strategy. ", strategy.rules) + "Columns: the dealer's face-up card.\n";
    for (const Block& block : blocksOf(strategy)) {
        text += "\n";
        appendEntries(text, block);
    }
    text += "\n";
    text += legend;
    text += "\n" + houseEdgeLine(strategy);
    return text;
}

std::string casinoOddsText(const CasinoStrategy& strategy) {
    const CasinoRules& rules = strategy.rules;
    std::string text = "Value per $1 bet of each play in every cell of the charts.\n" + rulesLines("", rules);
    text += wrapped(rules.dealerPeeks && rules.surrender != Surrender::early
                        ? "Against a ten or an ace the values are those after the dealer has looked and "
                          "found no natural."
                        : "Against a ten or an ace the values count the dealer's natural, not yet known.",
                    "");
    text +=
        "A hard total's values are those of the two-card hands that make it and are not\n"
        "a pair, weighted by their chances (hard 20: 10,10; hard 21: three cards).\n"
        "* marks the chart's play. Columns: the dealer's face-up card.\n";
    const std::vector<Block> blocks = blocksOf(strategy);
    for (const PlayBlock& playBlock : playBlocks) {
        if (!anyAllows(blocks, playBlock.play)) continue;
        text += "\n";
        appendValues(text, blocks, playBlock);
    }
    text += "\nReturn per $1 bet\n";
    text += "  playing the chart:                        " + signedPercentText(strategy.chartReturn) + "\n";
    text += "  the best play for each hand's own cards:  " + signedPercentText(strategy.bestReturn) + "\n";
    text += houseEdgeLine(strategy);
    return text;
}

}  // namespace twentyone::casino
