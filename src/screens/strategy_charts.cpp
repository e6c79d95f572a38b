// The two charts are drawn from the correct-choice rule itself: the frame
// and the headings are fixed lines, while each row of cells asks the rule
// about its totals against every face-up card, so chart and rule cannot
// disagree. Every chart line is 39 characters wide, written at column 40.
#include "screens/strategy_charts.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/key_reading.h"
#include "rules/card.h"
#include "rules/correct_choice.h"
#include "rules/hand_totals.h"
#include "screens/card_pictures.h"
#include "screens/scoreboard.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

// Both charts and the repaint after them stand from this column on.
constexpr int chartColumn = 40;
constexpr int hardChartTopRow = 2;
constexpr int softChartTopRow = 3;
constexpr int lastTableRow = 24;

constexpr auto chartTop = " ╔═════╦═════════════════════════════╗ "_cp;
constexpr auto chartTitle = " ║Your ║    Dealer's Face-Up Card    ║ "_cp;
constexpr auto hardHeading = " ║Hard ╠══╤══╤══╤══╤══╤══╤══╤══╤══╤══╣ "_cp;
constexpr auto softHeading = " ║Soft ╠══╤══╤══╤══╤══╤══╤══╤══╤══╤══╣ "_cp;
constexpr auto cardHeading = " ║Total║ 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│10│ A║ "_cp;
constexpr auto rowSeparator = " ╟─────╫──┼──┼──┼──┼──┼──┼──┼──┼──┼──╢ "_cp;
constexpr auto gridBottom = " ╠═════╩══╧══╧══╧══╧══╧══╧══╧══╧══╧══╣ "_cp;
constexpr std::array legend = {
    " ║   ┌──┐          ┌──┐              ║ "_cp,
    " ║   │▓▓│=Stand    │  │=Take a Hit   ║ "_cp,
    " ║   └──┘          └──┘              ║ "_cp,
};
constexpr auto chartBottom = " ╚═══════════════════════════════════╝ "_cp;

constexpr auto standCell = "▓▓"_cp;
constexpr std::string_view hitCell = "  ";

// Which of the two charts: a row's totals are hard ones or soft ones.
enum class ChartKind { hard, soft };

// A chart row: its label and the totals of a real hand that it stands for.
struct ChartRow {
    std::string_view label;  // five characters
    float lowestTotal;
    float highestTotal;
};

constexpr std::array<ChartRow, 7> hardRows = {{
    {" 4-11", 4, 11},
    {"  12 ", 12, 12},
    {"  13 ", 13, 13},
    {"  14 ", 14, 14},
    {"  15 ", 15, 15},
    {"  16 ", 16, 16},
    {"17-21", 17, twentyOne},
}};

// Soft totals begin at 12: two aces.
constexpr std::array<ChartRow, 3> softRows = {{
    {" 4-17", 12, 17},
    {"  18 ", 18, 18},
    {"19-21", 19, twentyOne},
}};

Hand handOf(ChartKind chart, float total) {
    Hand hand;
    hand.softTotal = total;
    hand.hardTotal = chart == ChartKind::soft ? total - softBonus : total;
    hand.aceCount = chart == ChartKind::soft ? 1 : 0;
    return hand;
}

// One row draws one decision per card, so every total of the row must
// decide alike.
bool standsOnRow(ChartKind chart, const ChartRow& row, float faceUpCard) {
    const bool stands = findCorrectChoice(handOf(chart, row.lowestTotal), faceUpCard) == Choice::stand;
    for (float total = row.lowestTotal + 1; total <= row.highestTotal; ++total) {
        if ((findCorrectChoice(handOf(chart, total), faceUpCard) == Choice::stand) != stands) {
            throw std::logic_error("a chart row whose totals decide differently");
        }
    }
    return stands;
}

Text rowLine(ChartKind chart, const ChartRow& row) {
    Text line(" ║"_cp);
    line += row.label;
    line += "║"_cp;
    for (std::size_t k = 0; k < faceUpCards.size(); ++k) {
        if (k > 0) line += "│"_cp;
        line += standsOnRow(chart, row, faceUpCards[k]) ? std::string_view(standCell) : hitCell;
    }
    line += "║ "_cp;
    return line;
}

template <std::size_t N>
std::vector<Text> chartLines(ChartKind chart, std::string_view heading, const std::array<ChartRow, N>& rows) {
    std::vector<Text> lines = {Text(chartTop), Text(chartTitle), Text(heading), Text(cardHeading)};
    for (const ChartRow& row : rows) {
        lines.emplace_back(rowSeparator);
        lines.push_back(rowLine(chart, row));
    }
    lines.emplace_back(gridBottom);
    for (const auto& line : legend) lines.emplace_back(line);
    lines.emplace_back(chartBottom);
    return lines;
}

// Each line one row below the one before, from topRow. A line on the
// table's last row goes without a line end, which would move the screen up
// there: the hard chart's last line.
void drawChart(Console& console, const std::vector<Text>& lines, int topRow) {
    console.setColour(colour::yellow, colour::brown);
    int row = topRow;
    for (const Text& line : lines) {
        console.locate(row, chartColumn);
        if (row == lastTableRow) {
            console.printText(line);
        } else {
            console.printLine(line);
        }
        ++row;
    }
}

// The last 35 characters of a frame line of the table: 34 fill characters
// and the corner or edge at column 74.
Text frameEnd(std::string_view fill, std::string_view end) {
    Text line;
    for (int i = 0; i < 34; ++i) line += fill;
    line += end;
    return line;
}

void repaintTableFrame(Console& console) {
    console.setColour(colour::green, colour::blue);
    printAt(console, frameTopRow, chartColumn, frameEnd("═"_cp, "╗"_cp));
    for (int row = frameTopRow + 1; row < frameMiddleRow; ++row)
        printAt(console, row, chartColumn, frameEnd(" ", "║"_cp));
    printAt(console, frameMiddleRow, chartColumn, frameEnd("═"_cp, "╣"_cp));
    for (int row = frameMiddleRow + 1; row < frameBottomRow; ++row)
        printAt(console, row, chartColumn, frameEnd(" ", "║"_cp));
    printAt(console, frameBottomRow, chartColumn, frameEnd("═"_cp, "╝"_cp));
}

// The bottom line goes without a line end, like the table's own last line.
void repaintMessageBox(Console& console) {
    console.setColour(colour::cyan, colour::red);
    printAt(console, messageTopRow, chartColumn, frameEnd("═"_cp, "╗"_cp));
    for (int row = messageFirstRow; row <= messageLastRow; ++row)
        printAt(console, row, chartColumn, frameEnd(" ", "║"_cp));
    console.locate(messageBottomRow, chartColumn);
    console.printText(frameEnd("═"_cp, "╝"_cp));
}

}  // namespace

void showHardChart(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                   const TablePictures& pictures) {
    drawChart(console, chartLines(ChartKind::hard, hardHeading, hardRows), hardChartTopRow);
    restoreTable(console, score, dealer, player, pictures);
}

void showSoftChart(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                   const TablePictures& pictures) {
    drawChart(console, chartLines(ChartKind::soft, softHeading, softRows), softChartTopRow);
    restoreTable(console, score, dealer, player, pictures);
}

void restoreTable(Console& console, const Score& score, const Hand& dealer, const Hand& player,
                  const TablePictures& pictures) {
    waitKey(console, "");  // any key; it is not used
    console.setColour(colour::green, colour::blue);
    const Text blanks(40, ' ');
    for (int row = 1; row <= lastTableRow; ++row) {
        console.locate(row, chartColumn);
        console.printText(blanks);
    }
    repaintTableFrame(console);
    repaintMessageBox(console);
    drawHeaderBar(console);
    showScoreboard(console, score);
    showTotals(console, dealer, player);
    // The pictures of cards from the fifth on lay under the chart.
    redrawPicturesFrom(console, pictures, chartColumn);
}

}  // namespace twentyone
