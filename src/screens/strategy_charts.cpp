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
#include "rules/correct_choice.h"
#include "screens/card_pictures.h"
#include "screens/scoreboard.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

constexpr float chartColumn = 40;
constexpr float hardChartTopRow = 2;
constexpr float softChartTopRow = 3;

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

// The dealer's face-up cards in the order of the chart's columns.
constexpr std::array<float, 10> faceUpCards = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1};

enum class Totals { hard, soft };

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
    {"17-21", 17, 21},
}};

// Soft totals begin at 12: two aces.
constexpr std::array<ChartRow, 3> softRows = {{
    {" 4-17", 12, 17},
    {"  18 ", 18, 18},
    {"19-21", 19, 21},
}};

Hand handOf(Totals totals, float total) {
    Hand hand;
    hand.softTotal = total;
    hand.hardTotal = totals == Totals::soft ? total - 10 : total;
    hand.aceCount = totals == Totals::soft ? 1 : 0;
    return hand;
}

// One row draws one decision per card, so every total of the row must
// decide alike.
bool standsOnRow(Totals totals, const ChartRow& row, float faceUpCard) {
    const bool stands = correctChoiceFor(handOf(totals, row.lowestTotal), faceUpCard) == Choice::stand;
    for (float total = row.lowestTotal + 1; total <= row.highestTotal; ++total) {
        if ((correctChoiceFor(handOf(totals, total), faceUpCard) == Choice::stand) != stands) {
            throw std::logic_error("a chart row whose totals decide differently");
        }
    }
    return stands;
}

Text rowLine(Totals totals, const ChartRow& row) {
    Text line(" ║"_cp);
    line += row.label;
    line += "║"_cp;
    for (std::size_t k = 0; k < faceUpCards.size(); ++k) {
        if (k > 0) line += "│"_cp;
        line += standsOnRow(totals, row, faceUpCards[k]) ? std::string_view(standCell) : hitCell;
    }
    line += "║ "_cp;
    return line;
}

template <std::size_t N>
std::vector<Text> chartLines(Totals totals, std::string_view heading, const std::array<ChartRow, N>& rows) {
    std::vector<Text> lines = {Text(chartTop), Text(chartTitle), Text(heading), Text(cardHeading)};
    for (const ChartRow& row : rows) {
        lines.emplace_back(rowSeparator);
        lines.push_back(rowLine(totals, row));
    }
    lines.emplace_back(gridBottom);
    for (const auto& line : legend) lines.emplace_back(line);
    lines.emplace_back(chartBottom);
    return lines;
}

// Each line one row below the one before, from the row after startRow.
// The hard chart's last line lies on row 24, where a line end would move
// the screen up, so it goes without one.
void drawChart(GameState& game, Console& console, const std::vector<Text>& lines, float startRow,
               bool lastWithoutLineEnd) {
    console.setColour(colour::yellow, colour::brown);
    game.drawRow = startRow;
    game.drawColumn = chartColumn;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        game.drawRow += 1;
        console.locate(static_cast<int>(game.drawRow), static_cast<int>(game.drawColumn));
        if (lastWithoutLineEnd && i + 1 == lines.size()) {
            console.printText(lines[i]);
        } else {
            console.printLine(lines[i]);
        }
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

void repaintTableFrame(GameState& game, Console& console) {
    game.drawColumn = chartColumn;
    const int column = static_cast<int>(game.drawColumn);
    console.setColour(colour::green, colour::blue);
    printAt(console, 4, column, frameEnd("═"_cp, "╗"_cp));
    for (int row = 5; row <= 10; ++row) printAt(console, row, column, frameEnd(" ", "║"_cp));
    printAt(console, 11, column, frameEnd("═"_cp, "╣"_cp));
    for (int row = 12; row <= 17; ++row) printAt(console, row, column, frameEnd(" ", "║"_cp));
    printAt(console, 18, column, frameEnd("═"_cp, "╝"_cp));
}

// Row 23 goes without a line end, like the table's own last line.
void repaintMessageBox(GameState& game, Console& console) {
    const int column = static_cast<int>(game.drawColumn);
    console.setColour(colour::cyan, colour::red);
    printAt(console, 19, column, frameEnd("═"_cp, "╗"_cp));
    for (int row = 20; row <= 22; ++row) printAt(console, row, column, frameEnd(" ", "║"_cp));
    console.locate(23, column);
    console.printText(frameEnd("═"_cp, "╝"_cp));
}

}  // namespace

void showHardChart(GameState& game, Console& console) {
    drawChart(game, console, chartLines(Totals::hard, hardHeading, hardRows), hardChartTopRow - 1, true);
    restoreTable(game, console);
}

void showSoftChart(GameState& game, Console& console) {
    drawChart(game, console, chartLines(Totals::soft, softHeading, softRows), softChartTopRow - 1, false);
    restoreTable(game, console);
}

void restoreTable(GameState& game, Console& console) {
    waitKey(console, "");  // any key; it is not used
    console.setColour(colour::green, colour::blue);
    const Text blanks(40, ' ');
    for (game.drawRow = 1; game.drawRow <= 24; ++game.drawRow) {
        console.locate(static_cast<int>(game.drawRow), static_cast<int>(game.drawColumn));
        console.printText(blanks);
    }
    repaintTableFrame(game, console);
    repaintMessageBox(game, console);
    drawHeaderBar(console);
    showScoreboard(game, console);
    showTotals(console, game.hand.dealer, game.hand.player);
    // The pictures of cards from the fifth on lay under the chart.
    redrawPicturesFrom(console, game.hand.tablePictures, static_cast<int>(chartColumn));
}

}  // namespace twentyone
