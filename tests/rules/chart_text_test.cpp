#include "rules/chart_text.h"

#include <gtest/gtest.h>

namespace twentyone {
namespace {

TEST(ChartText, MoneyInCentsAndBelowTenCentsToAHundredthOfACent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "$0.00"},
        {-0.00004, "$0.00"},  // rounds to nothing: no sign
        {0.00004, "$0.00"},
        {0.0025, "$0.0025"},
        {-0.0393, "-$0.0393"},
        {0.0999, "$0.0999"},
        {0.09996, "$0.10"},  // the form goes by the rounded figure
        {0.4121, "$0.41"},
        {-0.4121, "-$0.41"},
        {10.3175, "$10.32"},
        {1.2897, "$1.29"},
        {999.996, "$1,000.00"},
        {1150.1426, "$1,150.14"},
        {-1234567.891, "-$1,234,567.89"},
    };
    for (const auto& c : cases) EXPECT_EQ(dollarsText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace twentyone
