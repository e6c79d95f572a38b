#include "platform/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace twentyone::platform {
namespace {

Options parse(std::vector<const char*> words) {
    words.insert(words.begin(), "twentyone");
    return parseOptions(static_cast<int>(words.size()), words.data());
}

TEST(Options, OptionsAndModeWords) {
    const Options options = parse({"--mute", "a", "--printer=/tmp/form.txt", "b"});
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.printer, "/tmp/form.txt");
    EXPECT_EQ(options.modeWords, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(options.error.empty());
}

TEST(Options, DefaultsToTheDefaultPrinterAndNoMode) {
    const Options options = parse({});
    EXPECT_EQ(options.printer, "cups");
    EXPECT_TRUE(options.modeWords.empty());
    EXPECT_FALSE(options.mute || options.help || options.version || options.odds);
}

TEST(Options, UnknownOptionsAreUsageErrors) {
    for (const char* word : {"--frobnicate", "--printer=", "--printer", "--MUTE"}) {
        EXPECT_FALSE(parse({word}).error.empty()) << word;
    }
}

TEST(Options, SingleDashesAndWordsAfterADoubleDashAreModeText) {
    const Options options = parse({"-x", "--", "--mute"});
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(options.modeWords, (std::vector<std::string>{"-x", "--mute"}));
}

}  // namespace
}  // namespace twentyone::platform
