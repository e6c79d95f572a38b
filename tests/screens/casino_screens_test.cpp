// The casino game's screens: the boxes drawn for the plays allowed, the
// computed charts within the right half of the table, and the split hands
// side by side within the frame.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "memory_devices.h"
#include "rules/casino_card_shoe.h"
#include "rules/rules_list.h"
#include "screens/casino_charts.h"
#include "screens/casino_choice_boxes.h"
#include "screens/casino_rules_panel.h"
#include "screens/casino_table.h"
#include "screens/main_menu.h"

namespace twentyone {
namespace {

using casino::Play;
using testing::rowText;
using testing::TestConsole;

// The column at which the word starts on the row, from 1; 0 when it is not there.
int columnOf(const Screen& screen, int row, const std::string& word) {
    for (int column = 1; column + static_cast<int>(word.size()) - 1 <= 80; ++column) {
        bool match = true;
        for (std::size_t i = 0; i < word.size() && match; ++i)
            match =
                screen.cell(row, column + static_cast<int>(i)).code == static_cast<unsigned char>(word[i]);
        if (match) return column;
    }
    return 0;
}

TEST(CasinoChoiceBoxes, ABoxForEachPlayAllowedAndNoOther) {
    const char* words[] = {"Stand", "Hit", "Double", "Split", "Surrender"};
    for (int set = 0; set < 32; ++set) {
        casino::PlaySet allowed{};
        for (std::size_t play = 0; play < allowed.size(); ++play) allowed[play] = (set >> play & 1) != 0;
        TestConsole t;
        drawCasinoChoiceBoxes(t.console, allowed, Play::stand, false);
        const std::string row = rowText(t.console.screen(), 21);
        for (std::size_t play = 0; play < allowed.size(); ++play)
            EXPECT_EQ(row.find(words[play]) != std::string::npos, allowed[play]) << set << " " << words[play];
    }
}

TEST(CasinoChoiceBoxes, TheCorrectKeyLetterBlinksWhenShown) {
    casino::PlaySet allowed{true, true, true, true, true};
    TestConsole t;
    drawCasinoChoiceBoxes(t.console, allowed, Play::split, true);
    const Screen& screen = t.console.screen();
    EXPECT_TRUE(screen.cell(21, columnOf(screen, 21, "Split") + 1).attribute.blinks());  // the P
    EXPECT_FALSE(screen.cell(21, columnOf(screen, 21, "Split")).attribute.blinks());
    EXPECT_FALSE(screen.cell(21, columnOf(screen, 21, "Hit")).attribute.blinks());
}

TEST(CasinoCharts, EachBlockFitsTheRightHalfAboveTheScoreboard) {
    for (const char* rules : {"vegas", "1d,h17,nodas", "european", "2d,h17,das,es,d10"}) {
        const casino::CasinoStrategy strategy = casino::computeStrategy(casino::readRulesList(rules).rules);
        for (casino::ChartKind kind :
             {casino::ChartKind::hard, casino::ChartKind::soft, casino::ChartKind::pairs}) {
            const std::vector<Text> lines = casinoChartLines(strategy, kind);
            EXPECT_LE(lines.size(), 23U) << rules;  // rows 2 to 24
            for (const Text& line : lines) EXPECT_EQ(line.size(), 40U) << rules << ": " << line;
        }
    }
}

TEST(CasinoTable, FourSplitHandsLieSideBySideWithinTheFrame) {
    CasinoTableView view;
    for (int hand = 0; hand < 4; ++hand) {
        casino::CasinoHand cards;
        for (const char* name : {"2", "2", "3", "2", "Ace", "2", "3"})
            cards.cards.push_back(casino::cardNamed(name));
        cards.fromSplit = true;
        view.hands.push_back(cards);
    }
    view.handInPlay = 2;
    view.dealer = {casino::cardNamed("6"), casino::cardNamed("King")};
    view.holeCardDown = true;
    TestConsole t;
    drawCasinoTable(t.console, view, Score{0, 0, 0, 100});
    const Screen& screen = t.console.screen();
    for (int row = 12; row <= 17; ++row) {
        EXPECT_EQ(screen.cell(row, 74).code, static_cast<unsigned char>("║"_cp[0])) << "row " << row;
    }
    EXPECT_NE(rowText(screen, 12).find("Hand 4 $1"), std::string::npos);
    EXPECT_EQ(columnOf(screen, 12, Text("►"_cp) + " Hand 3"), 43);  // the third of four slots
    EXPECT_EQ(columnOf(screen, 16, "Hard 15"), 11);                 // 2,2,3,2,A,2,3: the ace counts 1
    EXPECT_NE(rowText(screen, 10).find("Dealer is showing a 6"), std::string::npos);
    EXPECT_EQ(rowText(screen, 10).find("16"), std::string::npos);  // the hole card is not told
}

// The menu of the casino game says what the player may do and the rules in
// words, in the panel's place; the rest of the menu is the seed's.
TEST(CasinoRulesPanel, TheMenuNamesThePlaysAndTheRules) {
    const auto rules = casino::readRulesList("vegas").rules;
    const RulesPanel panel = casinoRulesPanel(rules);
    for (const std::string& row : panel) EXPECT_EQ(row.size(), rulesPanelWidth) << row;
    std::string words;  // the panel's words, one blank between them
    for (const std::string& row : panel) {
        const std::size_t first = row.find_first_not_of(' ');
        if (first != std::string::npos)
            words += row.substr(first, row.find_last_not_of(' ') - first + 1) + " ";
    }
    for (const char* expected : {"Hit, stand, double,", "6 decks, dealer stands on soft", "late surrender",
                                 "natural pays 3:2", "The bet is one dollar a"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected;
    EXPECT_EQ(words.find("endless supply"), std::string::npos);

    TestConsole seed;
    TestConsole casino;
    drawMainMenu(seed.console);
    drawMainMenu(casino.console, panel);
    const auto codes = [](const Screen& screen, int row, int from, int to) {
        std::string text;
        for (int column = from; column <= to; ++column)
            text += static_cast<char>(screen.cell(row, column).code);
        return text;
    };
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(codes(casino.console.screen(), row, 1, 52), codes(seed.console.screen(), row, 1, 52))
            << row;
    EXPECT_EQ(codes(casino.console.screen(), 8, 53, 77), panel[5]);
}

}  // namespace
}  // namespace twentyone
