#include "screens/casino_charts.h"

#include <string>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "rules/card.h"

namespace twentyone {

namespace {

using casino::CasinoStrategy;
using casino::ChartRow;

constexpr int chartColumn = 41;
constexpr int chartTopRow = 2;
constexpr std::size_t labelWidth = 5;
constexpr std::size_t entryWidth = 3;

struct Row {
    std::string label;
    const ChartRow* cells;
};

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string entriesOf(const ChartRow& cells) {
    std::string entries;
    // The charts' order is 2 to 10, then the ace.
    for (const casino::ChartCell& cell : cells)
        entries += padded(std::string(entryCode(cell.entry)), entryWidth);
    return entries;
}

std::vector<Row> hardRows(const CasinoStrategy& strategy) {
    std::vector<Row> rows;
    int first = CasinoStrategy::lowestHard;
    for (int total = first; total <= CasinoStrategy::highestHard; ++total) {
        const ChartRow& cells = strategy.hard[static_cast<std::size_t>(total - CasinoStrategy::lowestHard)];
        const bool last = total == CasinoStrategy::highestHard;
        if (!last &&
            entriesOf(cells) ==
                entriesOf(strategy.hard[static_cast<std::size_t>(total + 1 - CasinoStrategy::lowestHard)]))
            continue;
        rows.push_back(
            {first == total ? std::to_string(total) : std::to_string(first) + "-" + std::to_string(total),
             &cells});
        first = total + 1;
    }
    return rows;
}

std::vector<Row> rowsOf(const CasinoStrategy& strategy, casino::ChartKind kind) {
    std::vector<Row> rows;
    switch (kind) {
        case casino::ChartKind::hard:
            return hardRows(strategy);
        case casino::ChartKind::soft:
            for (std::size_t i = 0; i < strategy.soft.size(); ++i)
                rows.push_back({"A," + std::to_string(i + 2), &strategy.soft[i]});
            break;
        case casino::ChartKind::pairs:
            for (std::size_t i = 0; i < strategy.pairs.size(); ++i) {
                const std::string rank = i + 1 == strategy.pairs.size() ? "A" : std::to_string(i + 2);
                rows.push_back({rank + "," + rank, &strategy.pairs[i]});
            }
            break;
    }
    return rows;
}

const char* titleOf(casino::ChartKind kind) {
    switch (kind) {
        case casino::ChartKind::soft:
            return "Soft ";
        case casino::ChartKind::pairs:
            return "Pairs";
        case casino::ChartKind::hard:
            break;
    }
    return "Hard ";
}

Text framed(std::string_view left, const std::string& inside, std::string_view right) {
    return Text(" ") + Text(left) + inside + Text(right) + " ";
}

Text edgeLine(std::string_view left, std::string_view middle, std::string_view right) {
    Text line = Text(" ") + Text(left);
    for (std::size_t i = 0; i < labelWidth; ++i) line += "═"_cp;
    line += middle;
    for (std::size_t i = 0; i < 10 * entryWidth; ++i) line += "═"_cp;
    return line + Text(right) + " ";
}

}  // namespace

std::vector<Text> casinoChartLines(const CasinoStrategy& strategy, casino::ChartKind kind) {
    std::vector<Text> lines;
    lines.push_back(edgeLine("╔"_cp, "╤"_cp, "╗"_cp));
    lines.push_back(framed(
        "║"_cp, padded(titleOf(kind), labelWidth) + Text("│"_cp) + "2  3  4  5  6  7  8  9  10 A  ", "║"_cp));
    lines.push_back(edgeLine("╟"_cp, "┼"_cp, "╢"_cp));
    for (const Row& row : rowsOf(strategy, kind))
        lines.push_back(framed(
            "║"_cp, padded(" " + row.label, labelWidth) + Text("│"_cp) + entriesOf(*row.cells), "║"_cp));
    lines.push_back(edgeLine("╠"_cp, "╧"_cp, "╣"_cp));
    lines.push_back(framed("║"_cp, padded(" H hit  S stand  P split  Ph P if DAS", 36), "║"_cp));
    lines.push_back(framed("║"_cp, padded(" D Ds double, else H or S", 36), "║"_cp));
    lines.push_back(framed("║"_cp, padded(" Rh Rs Rp surrender, else H S P", 36), "║"_cp));
    lines.push_back(edgeLine("╚"_cp, "═"_cp, "╝"_cp));
    return lines;
}

void showCasinoChart(Console& console, const CasinoStrategy& strategy, casino::ChartKind kind) {
    console.setColour(colour::yellow, colour::brown);
    int row = chartTopRow;
    // No line ends: a line that reaches column 80 must not move the screen.
    for (const Text& line : casinoChartLines(strategy, kind)) {
        console.locate(row++, chartColumn);
        console.printText(line);
    }
    waitKey(console, "");  // any key; it is not used
}

}  // namespace twentyone
