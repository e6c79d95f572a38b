#include "rules/casino_strategy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "rules/card.h"
#include "rules/casino_dealt_hands.h"
#include "rules/casino_shoe.h"
#include "rules/rules_list.h"

namespace twentyone::casino {
namespace {

CasinoRules rulesOf(const std::string& list) {
    const RulesReading reading = readRulesList(list);
    EXPECT_EQ(reading.error, "") << list;
    return reading.rules;
}

const CasinoStrategy& strategyFor(const std::string& list) {
    static std::map<std::string, CasinoStrategy> computed;
    auto found = computed.find(list);
    if (found == computed.end()) found = computed.emplace(list, computeStrategy(rulesOf(list))).first;
    return found->second;
}

const DealtHand& handOf(const DealtHands& hands, int first, int second) {
    for (const DealtHand& hand : hands.twoCards) {
        if (hand.first == std::min(first, second) && hand.second == std::max(first, second)) return hand;
    }
    throw std::logic_error("no such hand");
}

// A chart's rows as printed charts give them: the row's label, then the ten
// entries against 2 to 10 and the ace.
std::vector<std::string> chartRows(const CasinoStrategy& strategy) {
    std::vector<std::string> rows;
    const auto add = [&](const std::string& label, const ChartRow& row) {
        std::string text = label;
        for (const ChartCell& cell : row) text += " " + std::string(entryCode(cell.entry));
        rows.push_back(text);
    };
    for (int total = 8; total <= 17; ++total) add(std::to_string(total), strategy.hard[total - 5]);
    for (int other = 2; other <= 9; ++other) add("A," + std::to_string(other), strategy.soft[other - 2]);
    for (int rank = 2; rank <= 11; ++rank) {
        const std::string name = rank == 11 ? "A" : std::to_string(rank);
        add(name + "," + name, strategy.pairs[rank - 2]);
    }
    return rows;
}

// Published basic-strategy charts, hard 8 to 17 (5 to 7 are always hit,
// 18 to 21 always stood on), soft A,2 to A,9 and the pairs.
struct PublishedChart {
    std::vector<const char*> rules;  // the rules the chart is published for
    std::vector<std::string> rows;
};

const PublishedChart publishedCharts[] = {
    {{"6d,s17,das,ls", "4d,s17,das,ls"},
     {"8 H H H H H H H H H H",       "9 H D D D D H H H H H",     "10 D D D D D D D D H H",
      "11 D D D D D D D D D H",      "12 H H S S S H H H H H",    "13 S S S S S H H H H H",
      "14 S S S S S H H H H H",      "15 S S S S S H H H Rh H",   "16 S S S S S H H Rh Rh Rh",
      "17 S S S S S S S S S S",      "A,2 H H H D D H H H H H",   "A,3 H H H D D H H H H H",
      "A,4 H H D D D H H H H H",     "A,5 H H D D D H H H H H",   "A,6 H D D D D H H H H H",
      "A,7 S Ds Ds Ds Ds S S H H H", "A,8 S S S S S S S S S S",   "A,9 S S S S S S S S S S",
      "2,2 Ph Ph P P P P H H H H",   "3,3 Ph Ph P P P P H H H H", "4,4 H H H Ph Ph H H H H H",
      "5,5 D D D D D D D D H H",     "6,6 Ph P P P P H H H H H",  "7,7 P P P P P P H H H H",
      "8,8 P P P P P P P P P P",     "9,9 P P P P P S P P S S",   "10,10 S S S S S S S S S S",
      "A,A P P P P P P P P P P"}},
    // The dealer hitting soft 17 changes six cells.
    {{"6d,h17,das,ls", "4d,h17,das,ls", "8d,h17,das,ls"},
     {"8 H H H H H H H H H H",        "9 H D D D D H H H H H",     "10 D D D D D D D D H H",
      "11 D D D D D D D D D D",       "12 H H S S S H H H H H",    "13 S S S S S H H H H H",
      "14 S S S S S H H H H H",       "15 S S S S S H H H Rh Rh",  "16 S S S S S H H Rh Rh Rh",
      "17 S S S S S S S S S Rs",      "A,2 H H H D D H H H H H",   "A,3 H H H D D H H H H H",
      "A,4 H H D D D H H H H H",      "A,5 H H D D D H H H H H",   "A,6 H D D D D H H H H H",
      "A,7 Ds Ds Ds Ds Ds S S H H H", "A,8 S S S S Ds S S S S S",  "A,9 S S S S S S S S S S",
      "2,2 Ph Ph P P P P H H H H",    "3,3 Ph Ph P P P P H H H H", "4,4 H H H Ph Ph H H H H H",
      "5,5 D D D D D D D D H H",      "6,6 Ph P P P P H H H H H",  "7,7 P P P P P P H H H H",
      "8,8 P P P P P P P P P Rp",     "9,9 P P P P P S P P S S",   "10,10 S S S S S S S S S S",
      "A,A P P P P P P P P P P"}},
    // No double after a split: fewer small pairs are split.
    {{"8d,s17,nodas"}, {"8 H H H H H H H H H H",       "9 H D D D D H H H H H",   "10 D D D D D D D D H H",
                        "11 D D D D D D D D D H",      "12 H H S S S H H H H H",  "13 S S S S S H H H H H",
                        "14 S S S S S H H H H H",      "15 S S S S S H H H H H",  "16 S S S S S H H H H H",
                        "17 S S S S S S S S S S",      "A,2 H H H D D H H H H H", "A,3 H H H D D H H H H H",
                        "A,4 H H D D D H H H H H",     "A,5 H H D D D H H H H H", "A,6 H D D D D H H H H H",
                        "A,7 S Ds Ds Ds Ds S S H H H", "A,8 S S S S S S S S S S", "A,9 S S S S S S S S S S",
                        "2,2 H H P P P P H H H H",     "3,3 H H P P P P H H H H", "4,4 H H H H H H H H H H",
                        "5,5 D D D D D D D D H H",     "6,6 H P P P P H H H H H", "7,7 P P P P P P H H H H",
                        "8,8 P P P P P P P P P P",     "9,9 P P P P P S P P S S", "10,10 S S S S S S S S S S",
                        "A,A P P P P P P P P P P"}},
    // No hole card: a dealer's natural takes doubles and splits too, so
    // 11, 8,8 and A,A against a ten or an ace are hit.
    {{"european"}, {"8 H H H H H H H H H H",       "9 H D D D D H H H H H",     "10 D D D D D D D D H H",
                    "11 D D D D D D D D H H",      "12 H H S S S H H H H H",    "13 S S S S S H H H H H",
                    "14 S S S S S H H H H H",      "15 S S S S S H H H H H",    "16 S S S S S H H H H H",
                    "17 S S S S S S S S S S",      "A,2 H H H D D H H H H H",   "A,3 H H H D D H H H H H",
                    "A,4 H H D D D H H H H H",     "A,5 H H D D D H H H H H",   "A,6 H D D D D H H H H H",
                    "A,7 S Ds Ds Ds Ds S S H H H", "A,8 S S S S S S S S S S",   "A,9 S S S S S S S S S S",
                    "2,2 Ph Ph P P P P H H H H",   "3,3 Ph Ph P P P P H H H H", "4,4 H H H Ph Ph H H H H H",
                    "5,5 D D D D D D D D H H",     "6,6 Ph P P P P H H H H H",  "7,7 P P P P P P H H H H",
                    "8,8 P P P P P P P P H H",     "9,9 P P P P P S P P S S",   "10,10 S S S S S S S S S S",
                    "A,A P P P P P P P P P H"}},
    // One deck: more doubles, and 7,7 against a ten stands.
    {{"1d,h17,nodas"},
     {"8 H H H D D H H H H H",       "9 D D D D D H H H H H",    "10 D D D D D D D D H H",
      "11 D D D D D D D D D D",      "12 H H S S S H H H H H",   "13 S S S S S H H H H H",
      "14 S S S S S H H H H H",      "15 S S S S S H H H H H",   "16 S S S S S H H H H H",
      "17 S S S S S S S S S S",      "A,2 H H D D D H H H H H",  "A,3 H H D D D H H H H H",
      "A,4 H H D D D H H H H H",     "A,5 H H D D D H H H H H",  "A,6 D D D D D H H H H H",
      "A,7 S Ds Ds Ds Ds S S H H H", "A,8 S S S S Ds S S S S S", "A,9 S S S S S S S S S S",
      "2,2 H P P P P P H H H H",     "3,3 H H P P P P H H H H",  "4,4 H H H D D H H H H H",
      "5,5 D D D D D D D D H H",     "6,6 P P P P P H H H H H",  "7,7 P P P P P P H H S H",
      "8,8 P P P P P P P P P P",     "9,9 P P P P P S P P S S",  "10,10 S S S S S S S S S S",
      "A,A P P P P P P P P P P"}},
};

TEST(CasinoStrategy, ChartsAgreeWithPublishedChartsCellByCell) {
    for (const PublishedChart& chart : publishedCharts) {
        for (const char* rules : chart.rules) {
            SCOPED_TRACE(rules);
            const std::vector<std::string> rows = chartRows(strategyFor(rules));
            ASSERT_EQ(rows.size(), chart.rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], chart.rows[i]);
        }
    }
}

// Two decks, the dealer hitting soft 17: the cells where the chart differs
// from the six-deck game's.
TEST(CasinoStrategy, TwoDecksDoubleMoreThanSix) {
    const CasinoStrategy& strategy = strategyFor("2d,h17,das");
    EXPECT_EQ(strategy.hardCell(9, 2).entry, ChartEntry::doubleElseHit);
    EXPECT_EQ(strategy.hardCell(11, acePoints).entry, ChartEntry::doubleElseHit);
    EXPECT_EQ(strategy.softCell(7, 2).entry, ChartEntry::doubleElseStand);
    EXPECT_EQ(strategy.softCell(8, 6).entry, ChartEntry::doubleElseStand);
    EXPECT_EQ(strategy.pairCell(6, 7).entry, ChartEntry::splitIfDoubleAfter);
    EXPECT_EQ(strategy.hardCell(16, 10).entry, ChartEntry::hit);
}

// Early surrender comes before the peek, so it gives up more hands against
// an ace than late surrender does.
TEST(CasinoStrategy, EarlySurrenderGivesUpMoreAgainstAnAce) {
    const CasinoStrategy& early = strategyFor("6d,h17,das,es");
    EXPECT_EQ(early.hardCell(14, acePoints).entry, ChartEntry::surrenderElseHit);
    EXPECT_EQ(early.hardCell(7, acePoints).entry, ChartEntry::surrenderElseHit);
    EXPECT_EQ(early.pairCell(8, acePoints).entry, ChartEntry::surrenderElseSplit);
    EXPECT_EQ(strategyFor("6d,h17,das,ls").hardCell(14, acePoints).entry, ChartEntry::hit);
}

// The values the combinatorial tables publish for single hands against an
// ace, with the exact cards of the hand out at every step (six decimals):
// after a peek that found no natural, and with no hole card, where the
// natural is still to come.
TEST(CasinoStrategy, HandValuesAgreeWithPublishedValues) {
    const struct {
        const char* rules;
        int first, second;
        double stand, hit, doubled;
    } cases[] = {
        {"1d,s17", 2, 1, -0.661732, -0.067808, -0.593281},
        {"1d,s17", 6, 5, -0.634013, 0.172946, 0.240259},
        {"1d,s17", 7, 1, -0.101015, -0.108386, -0.357778},
        {"1d,s17", 6, 2, -0.639160, -0.225772, -0.799095},
        {"1d,h17", 2, 1, -0.589084, -0.107929, -0.552040},
        {"1d,h17", 6, 5, -0.575374, 0.143003, 0.234296},
        {"2d,h17", 6, 5, -0.587564, 0.121079, 0.166650},
        {"2d,h17", 4, 3, -0.590338, -0.362212, -1.077576},
        {"6d,h17,enhc", 2, 1, -0.722356, -0.379910, -1.024099},
        {"6d,h17,enhc", 6, 5, -0.720879, -0.235772, -0.535879},
        {"6d,h17,enhc", 7, 1, -0.466029, -0.421285, -0.909374},
        {"8d,h17,enhc", 6, 5, -0.721201, -0.235977, -0.537869},
        {"8d,h17,enhc", 7, 1, -0.465508, -0.420237, -0.908247},
    };
    std::map<std::string, DealtHands> dealt;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rules) + ", " + std::to_string(c.first) + "," + std::to_string(c.second));
        if (!dealt.contains(c.rules)) dealt.emplace(c.rules, dealtHands(rulesOf(c.rules), aceRank));
        const PlayValues& values = handOf(dealt.at(c.rules), c.first, c.second).values;
        EXPECT_NEAR(values.of(Play::stand), c.stand, 1e-6);
        EXPECT_NEAR(values.of(Play::hit), c.hit, 1e-6);
        EXPECT_NEAR(values.of(Play::doubleDown), c.doubled, 1e-6);
    }
}

// The game's return against the figures published for the best play of
// every hand (the combinatorial tables, splits to four hands but aces,
// split aces not hit), and against the rule-by-rule estimates published for
// games with surrender. The chart gives away a little against the best play
// of each hand's own cards, most in one deck.
TEST(CasinoStrategy, HouseEdgeAgreesWithPublishedFigures) {
    const struct {
        const char* rules;
        double bestReturn;  // std::nan(""): only an estimate for the chart is published
        double chartReturn;
    } cases[] = {
        {"1d,s17,das", 0.001839, std::nan("")},       {"1d,s17,nodas", 0.000423, std::nan("")},
        {"1d,h17,das", -0.000072, std::nan("")},      {"1d,h17,nodas", -0.001513, std::nan("")},
        {"2d,h17,das", -0.003797, -0.0041},           {"2d,h17,nodas", -0.005252, std::nan("")},
        {"6d,h17,enhc", -0.0072705, std::nan("")},    {"6d,h17,enhc,nodas", -0.0086975, std::nan("")},
        {"8d,h17,enhc", -0.007562, std::nan("")},     {"6d,s17,das", std::nan(""), -0.0040},
        {"6d,s17,das,ls,rsa", std::nan(""), -0.0030},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        const CasinoStrategy& strategy = strategyFor(c.rules);
        if (!std::isnan(c.bestReturn)) {
            EXPECT_NEAR(strategy.bestReturn, c.bestReturn, 0.0001);
            EXPECT_NEAR(strategy.chartReturn, c.bestReturn, 0.0005);
        }
        if (!std::isnan(c.chartReturn)) {
            EXPECT_NEAR(strategy.chartReturn, c.chartReturn, 0.0005);
        }
        EXPECT_LE(strategy.chartReturn, strategy.bestReturn + 1e-12);
    }
}

// Every deal's chance adds up to 1, a natural comes as often as two cards
// of six decks make one (2 x 24/312 x 96/311), and a natural paid 6:5 in
// place of 3:2 costs 0.3 of each one the dealer does not tie.
TEST(CasinoStrategy, DealsAddUpAndANaturalsPayoutMovesTheReturnByItsChance) {
    double everyDeal = 0;
    double naturals = 0;
    double paidNaturals = 0;
    for (const int up : faceUpCards) {
        for (const DealtHand& hand : dealtHands(rulesOf("6d"), up).twoCards) {
            everyDeal += hand.chance;
            if (!hand.natural()) continue;
            naturals += hand.chance;
            paidNaturals += hand.chance * (1 - hand.dealerNatural);
        }
    }
    EXPECT_NEAR(everyDeal, 1, 1e-12);
    EXPECT_NEAR(naturals, 2 * 24.0 / 312 * 96 / 311, 1e-12);
    EXPECT_NEAR(strategyFor("6d").chartReturn - strategyFor("6d,bj=6:5").chartReturn, 0.3 * paidNaturals,
                1e-12);
}

}  // namespace
}  // namespace twentyone::casino
