#include "rules/play_rule.h"

#include <gtest/gtest.h>

#include "rules/drill_cell.h"

namespace twentyone {
namespace {

// Each rule names the cell's row and gives the chart's choice for its card.
TEST(PlayRule, TheRuleOfEveryCellGivesTheChartsChoice) {
    const struct {
        ChartCell cell;
        const char* rule;
    } rows[] = {
        {{false, 11, 10}, "hard 4-11: always hit"},
        {{false, 12, 3}, "hard 12: hit against 2-3 and 7-A, stand against 4-6"},
        {{false, 16, 10}, "hard 13-16: stand against 2-6, hit against 7-A"},
        {{false, 17, 1}, "hard 17-21: always stand"},
        {{true, 13, 6}, "soft 12-17: always hit"},
        {{true, 18, 9}, "soft 18: hit against 9 and 10, stand against the rest"},
        {{true, 19, 6}, "soft 19-21: always stand"},
    };
    for (const auto& row : rows) EXPECT_EQ(ruleOf(row.cell), row.rule) << row.rule;
    const OddsTable odds = computeOdds();
    for (const ChartCell& cell : drillCells()) {
        const std::string rule = ruleOf(cell);
        EXPECT_TRUE(rule.starts_with(cell.soft ? "soft " : "hard ")) << rule;
        const bool always = rule.find("always") != std::string::npos;
        const char* choice = choiceWord(odds.cell(cell.soft, cell.total, cell.dealerCard).chartChoice);
        if (always) {
            EXPECT_NE(rule.find(choice), std::string::npos) << rule;
        }
    }
}

TEST(PlayRule, TheCloseCallsSayByHowMuch) {
    const OddsTable odds = computeOdds();
    const struct {
        ChartCell cell;
        const char* text;  // "" for none
    } rows[] = {
        {{false, 16, 10}, "a close call: standing gives away only $0.0065"},
        {{false, 12, 3}, "a close call: standing gives away only $0.0186"},
        {{true, 18, 1}, "a close call: hitting is in fact better here, by $0.0393"},
        {{false, 20, 6}, ""},
        {{false, 11, 10}, ""},
    };
    for (const auto& row : rows) {
        const CellOdds& cell = odds.cell(row.cell.soft, row.cell.total, row.cell.dealerCard);
        EXPECT_EQ(closeCallText(cell).value_or(""), row.text) << row.cell.total;
        // The report's mark after a mistake says the same in short.
        const std::string mark = closeCallMark(cell);
        EXPECT_EQ(mark, std::string(row.text).empty()                               ? ""
                        : std::string(row.text).find("better") != std::string::npos ? "; hit is better"
                                                                                    : "; a close call")
            << row.cell.total;
    }
}

}  // namespace
}  // namespace twentyone
