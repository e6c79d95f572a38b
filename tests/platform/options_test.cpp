#include "platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twentyone::platform {
namespace {

Options parse(std::vector<const char*> words) {
    words.insert(words.begin(), "twentyone");
    return parseOptions(static_cast<int>(words.size()), words.data());
}

TEST(Options, OptionsAndModeWords) {
    const Options options =
        parse({"--mute", "a", "--printer=/tmp/form.txt", "--no-history", "--window", "b", "--drill"});
    EXPECT_TRUE(options.mute);
    EXPECT_TRUE(options.window);
    EXPECT_TRUE(options.noHistory);
    EXPECT_TRUE(options.drill);
    EXPECT_EQ(options.printer, "/tmp/form.txt");
    EXPECT_EQ(options.modeWords, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(options.error.empty());
}

TEST(Options, DefaultsToTheDefaultPrinterAndNoMode) {
    const Options options = parse({});
    EXPECT_EQ(options.printer, "cups");
    EXPECT_TRUE(options.modeWords.empty());
    EXPECT_FALSE(options.mute || options.help || options.version || options.odds || options.noHistory ||
                 options.drill || options.progress || options.window || options.strategy);
}

TEST(Options, ProgressIsAnOptionOfItsOwn) {
    const Options options = parse({"--progress"});
    EXPECT_TRUE(options.progress);
    EXPECT_TRUE(options.error.empty());
    EXPECT_TRUE(options.modeWords.empty());
}

TEST(Options, UnknownOptionsAreUsageErrors) {
    for (const char* word : {"--frobnicate", "--MUTE", "--printers=x"}) {
        EXPECT_EQ(parse({word}).error, "unknown option '" + std::string(word) + "'");
    }
}

// A known option without its value is not unknown: the message names what
// is missing.
TEST(Options, APrinterWithoutADestinationSaysTheDestinationIsMissing) {
    for (const char* word : {"--printer=", "--printer"}) {
        const Options options = parse({word, "a"});
        EXPECT_EQ(options.error, "--printer needs a destination: --printer=DEST") << word;
        EXPECT_EQ(options.printer, "cups") << word;
    }
}

// The casino game's rules are kept as written: the rules layer reads them.
TEST(Options, StrategyAndTheRulesListAsWritten) {
    const Options options = parse({"--strategy", "--rules=Vegas,h17"});
    EXPECT_TRUE(options.strategy);
    EXPECT_EQ(options.rulesList, "Vegas,h17");
    EXPECT_TRUE(options.error.empty());
    EXPECT_FALSE(parse({}).rulesList.has_value());
    for (const char* word : {"--rules=", "--rules"}) {
        EXPECT_EQ(parse({word}).error, "--rules needs a list of rules: --rules=LIST") << word;
    }
}

TEST(Options, SingleDashesAndWordsAfterADoubleDashAreModeText) {
    const Options options = parse({"-x", "--", "--mute"});
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(options.modeWords, (std::vector<std::string>{"-x", "--mute"}));
}

// --plan takes a count of its own after it (a mode is a letter), or none
// for 20; a count that is not a whole number from 1 on is a usage error.
TEST(Options, PlanAndItsCount) {
    const struct {
        std::vector<const char*> words;
        int plan;
        const char* error;
        std::size_t modeWords;
    } cases[] = {
        {{"--plan"}, 20, "", 0},
        {{"--plan", "5"}, 5, "", 0},
        {{"--plan=7"}, 7, "", 0},
        {{"--plan", "h"}, 20, "", 1},
        {{"--plan", "0"}, 0, "--plan takes a count from 1 on", 0},
        {{"--plan=x"}, 0, "--plan takes a count from 1 on", 0},
        {{"--plan", "99999999999"}, 0, "--plan takes a count from 1 on", 0},
        {{"--plan", "5000"}, 1000, "", 0},
    };
    for (const auto& c : cases) {
        const Options options = parse(c.words);
        EXPECT_EQ(options.plan, c.plan) << c.words.back();
        EXPECT_EQ(options.error, c.error) << c.words.back();
        EXPECT_EQ(options.modeWords.size(), c.modeWords) << c.words.back();
    }
    EXPECT_TRUE(parse({"--progress", "--csv"}).csv);
}

}  // namespace
}  // namespace twentyone::platform
