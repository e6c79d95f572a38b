#include "rules/rules_list.h"

#include <gtest/gtest.h>

#include <functional>

namespace twentyone::casino {
namespace {

// A list, and what it changes from the defaults.
struct ReadCase {
    const char* list;
    std::function<void(CasinoRules&)> change;
};

TEST(RulesList, EachItemSetsItsRuleAndTheRestKeepTheirDefaults) {
    const ReadCase cases[] = {
        {"6d", [](CasinoRules&) {}},
        {"1d", [](CasinoRules& r) { r.decks = 1; }},
        {"8d,h17,nodas",
         [](CasinoRules& r) { r.decks = 8, r.dealerHitsSoft17 = true, r.doubleAfterSplit = false; }},
        {"ls", [](CasinoRules& r) { r.surrender = Surrender::late; }},
        {"es,enhc", [](CasinoRules& r) { r.surrender = Surrender::early, r.dealerPeeks = false; }},
        {"bj=6:5", [](CasinoRules& r) { r.naturalPays = NaturalPays::sixToFive; }},
        {"bj=1:1,d9",
         [](CasinoRules& r) { r.naturalPays = NaturalPays::evenMoney, r.doubleOn = DoubleOn::nineToEleven; }},
        {"d10,split2,rsa,hsa",
         [](CasinoRules& r) {
             r.doubleOn = DoubleOn::tenToEleven, r.splitHands = 2, r.resplitAces = r.hitSplitAces = true;
         }},
        {"vegas", [](CasinoRules& r) { r.surrender = Surrender::late; }},
        {"downtown", [](CasinoRules& r) { r.decks = 2, r.dealerHitsSoft17 = true; }},
        {"atlantic", [](CasinoRules& r) { r.decks = 8, r.surrender = Surrender::late; }},
        {"european", [](CasinoRules& r) { r.dealerPeeks = false; }},
        // Later items override a named set; a later set replaces an earlier one.
        {"vegas,h17,2d",
         [](CasinoRules& r) { r.decks = 2, r.dealerHitsSoft17 = true, r.surrender = Surrender::late; }},
        {"downtown,vegas", [](CasinoRules& r) { r.surrender = Surrender::late; }},
        {"vegas,nosurrender,enhc", [](CasinoRules& r) { r.dealerPeeks = false; }},
        {"6d,vegas", [](CasinoRules& r) { r.surrender = Surrender::late; }},  // the set agrees with 6d
        {"Vegas,DAS,s17,s17", [](CasinoRules& r) { r.surrender = Surrender::late; }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.list);
        CasinoRules expected;
        c.change(expected);
        const RulesReading reading = readRulesList(c.list);
        EXPECT_EQ(reading.error, "");
        EXPECT_EQ(reading.rules, expected) << rulesItems(reading.rules);
    }
}

TEST(RulesList, AnUnknownOrContradictoryItemIsOneLineNamingIt) {
    const struct {
        const char* list;
        const char* error;
    } cases[] = {
        {"7d", "--rules: unknown item '7d'"},
        {"6d,H18", "--rules: unknown item 'H18'"},
        {"bj=2:1", "--rules: unknown item 'bj=2:1'"},
        {"6d,,s17", "--rules: an empty item (a comma too many, or one at an end)"},
        {"6d,", "--rules: an empty item (a comma too many, or one at an end)"},
        {"s17,H17", "--rules: 'h17' contradicts 's17'"},
        {"1d,8d", "--rules: '8d' contradicts '1d'"},
        {"ls,es", "--rules: 'es' contradicts 'ls'"},
        {"d9,d10", "--rules: 'd10' contradicts 'd9'"},
        {"h17,downtown,s17", "--rules: 's17' contradicts 'h17'"},
        {"h17,vegas", "--rules: 'vegas' comes after 'h17' and would change it: name the set first"},
        {"ls,enhc",
         "--rules: 'ls' contradicts 'enhc': late surrender comes after the dealer's peek, and with no "
         "hole card there is none"},
        {"vegas,enhc",
         "--rules: 'ls' (from 'vegas') contradicts 'enhc': late surrender comes after the dealer's "
         "peek, and with no hole card there is none"},
        {"european,ls",
         "--rules: 'ls' contradicts 'enhc' (from 'european'): late surrender comes after the "
         "dealer's peek, and with no hole card there is none"},
    };
    for (const auto& c : cases) {
        const RulesReading reading = readRulesList(c.list);
        EXPECT_EQ(reading.error, c.error) << c.list;
        EXPECT_EQ(reading.error.find('\n'), std::string::npos) << c.list;
    }
}

// What --strategy prints as the rules' items reads back as the same rules.
TEST(RulesList, TheItemsOfAnyRulesReadBackAsThem) {
    for (const char* list :
         {"6d", "vegas,rsa,hsa", "1d,h17,nodas,es,bj=6:5,d10,split2", "european,d9,split3"}) {
        const CasinoRules rules = readRulesList(list).rules;
        const RulesReading again = readRulesList(rulesItems(rules));
        EXPECT_EQ(again.error, "") << list;
        EXPECT_EQ(again.rules, rules) << list;
    }
}

}  // namespace
}  // namespace twentyone::casino
