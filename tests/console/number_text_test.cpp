#include "console/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;

struct NumberCase {
    float value;
    const char* text;
};

TEST(NumberTextTest, WritesEveryFormOfNumber) {
    const NumberCase cases[] = {
        // The documented examples.
        {21, " 21"},
        {10, " 10"},
        {1.5F, " 1.5"},
        {-2.5F, "-2.5"},
        {0.5F, " .5"},
        {0.1F, " .1"},
        {0.0625F, " .0625"},
        {0.0123F, " .0123"},
        {0.0000001F, " .0000001"},
        {0.1234567F, " .1234567"},
        {0.7055474519729614F, " .7055475"},
        {0.01953125F, " 1.953125E-02"},
        {0.00000015F, " 1.5E-07"},
        {1000000, " 1000000"},
        {10000000, " 1E+07"},
        {12345678, " 1.234568E+07"},
        {0.0123456789F, " 1.234568E-02"},
        {-3, "-3"},
        {0, " 0"},
        {-0.0F, " 0"},
        // Round up across digits; each float lies just below the value
        // shown (0.01F is 0.0099999997764825820...).
        {0.01F, " .01"},
        {1.3F, " 1.3"},       // 1.2999999523162842...
        {1e-6F, " .000001"},  // 9.999999974752427...E-07
        {1e-8F, " 1E-08"},    // 9.99999993922529...E-09
        {1e11F, " 1E+11"},    // 99999997952
        // Exact ties: the first digit cut off is a 5 and nothing follows.
        // Round half up raises the digit where half-even would not.
        {0.00048828125F, " 4.882813E-04"},  // 2^-11
        {1234.5625F, " 1234.563"},
        {12345665, " 1.234567E+07"},
        {-1234.5625F, "-1234.563"},
        // The edges of the fixed form: seven places after the point at
        // most, seven digits before it at most.
        {0.01234567F, " 1.234567E-02"},  // eight places
        {1.2345675e-7F, " 1.234567E-07"},
        {123456.7F, " 123456.7"},
        {9999999, " 9999999"},
        {98765432, " 9.876543E+07"},
        // Negative values.
        {-0.5F, "-.5"},
        {-12345678, "-1.234568E+07"},
        {-0.00048828125F, "-4.882813E-04"},
        // The ends of the float range.
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
        {std::numeric_limits<float>::min(), " 1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
        {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << "value " << static_cast<double>(c.value);
    }
}

TEST(NumberTextTest, ValuesThatNeverOccurGivePlainText) {
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), " NaN");
    EXPECT_EQ(numberText(std::numeric_limits<float>::infinity()), " Inf");
    EXPECT_EQ(numberText(-std::numeric_limits<float>::infinity()), "-Inf");
    EXPECT_EQ(moneyText(std::numeric_limits<float>::quiet_NaN()), "$%NaN");
    EXPECT_EQ(moneyText(-std::numeric_limits<float>::infinity()), "$%-Inf");
}

// The exact expansion as the library writes it at a precision that no float
// needs, so nothing is rounded: an independent check of the digit arithmetic.
LeadingDigits leadingDigitsFromExactText(float magnitude) {
    std::array<char, 160> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific, 130);
    // text: d.ddd...de-xx
    std::uint32_t digits = static_cast<std::uint32_t>(text[0] - '0');
    for (int i = 2; i <= 8; ++i) digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
    const std::string power(std::find(text.data(), written.ptr, 'e') + 1, written.ptr);
    return {digits, std::stoi(power) - 7};
}

TEST(NumberTextTest, LeadingDigitsAreThoseOfTheExactExpansion) {
    // A spread over every binary exponent, subnormals included, and the
    // numbers of the random generator, which the card draw cuts up.
    for (std::uint32_t bits = 1; bits < 0x7F800000; bits += 40009) {
        const auto value = std::bit_cast<float>(bits);
        const LeadingDigits expected = leadingDigitsFromExactText(value);
        const LeadingDigits actual = leadingDigits(value);
        ASSERT_EQ(actual.digits, expected.digits) << "bits " << bits;
        ASSERT_EQ(actual.exponent, expected.exponent) << "bits " << bits;
    }
    for (std::uint32_t units = 1; units < (1U << 24); units += 997) {
        const float value = std::ldexp(static_cast<float>(units), -24);
        const LeadingDigits expected = leadingDigitsFromExactText(value);
        ASSERT_EQ(leadingDigits(value).digits, expected.digits) << "units " << units;
        ASSERT_EQ(leadingDigits(value).exponent, expected.exponent) << "units " << units;
    }
}

struct MoneyCase {
    float value;
    const char* text;
};

TEST(MoneyTextTest, WritesTheMoneyPicture) {
    const MoneyCase cases[] = {
        // The documented examples.
        {100, "$100.00"},
        {5.5F, "$  5.50"},
        {0, "$  0.00"},
        {-5, "$ -5.00"},
        {-12.5F, "$-12.50"},
        {1000, "$%1000.00"},
        {12345.5F, "$%12345.50"},
        {-100, "$%-100.00"},
        {99.5F, "$ 99.50"},
        {-1, "$ -1.00"},
        // The third decimal of the exact value decides: an exact tie goes
        // up, a value just below one stays down.
        {0.125F, "$  0.13"},
        {0.375F, "$  0.38"},
        {2.675F, "$  2.67"},  // 2.67499995...
        {0.015F, "$  0.01"},  // 0.01499999966...
        {0.995F, "$  1.00"},  // 0.99500000476...
        {-0.995F, "$ -1.00"},
        // Widths at the edge of the field, before and after rounding.
        {999.99F, "$999.99"},
        {-99.99F, "$-99.99"},
        {999.996F, "$%1000.00"},
        {-0.0F, "$  0.00"},
        {1e6F, "$%1000000.00"},
        {std::numeric_limits<float>::max(), "$%340282346638528859811704183484516925440.00"},
        {std::numeric_limits<float>::denorm_min(), "$  0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moneyText(c.value), c.text) << "value " << static_cast<double>(c.value);
    }
}

struct PrintingTest : ::testing::Test {
    Screen& screen() { return test.console.screen(); }
    testing::TestConsole test;
};

TEST_F(PrintingTest, PrintNumberWritesOneBlankAfterTheNumber) {
    test.console.locate(6, 11);
    test.console.printText("Dealer is showing ");
    printNumber(test.console, 10);
    EXPECT_EQ(cellsText(screen(), 6, 29, 4), " 10 ");
    EXPECT_EQ(screen().cursorColumn(), 33);
}

TEST_F(PrintingTest, PrintNumberIsOneItemThatMovesToTheNextRowWhenItDoesNotFit) {
    test.console.locate(6, 78);
    printNumber(test.console, 21);  // " 21 " needs four columns, three are left
    EXPECT_EQ(cellsText(screen(), 6, 78, 3), "   ");
    EXPECT_EQ(cellsText(screen(), 7, 1, 4), " 21 ");

    test.console.locate(10, 77);
    printNumber(test.console, 21);  // ends in column 80: stays, pending wrap
    EXPECT_EQ(cellsText(screen(), 10, 77, 4), " 21 ");
    EXPECT_EQ(screen().cursorRow(), 10);
    EXPECT_EQ(screen().cursorColumn(), 81);
}

TEST_F(PrintingTest, PrintMoneyWritesFromTheCursorWithoutMovingFirst) {
    test.console.locate(6, 76);
    printMoney(test.console, 100);
    EXPECT_EQ(cellsText(screen(), 6, 76, 5), "$100.");
    EXPECT_EQ(cellsText(screen(), 7, 1, 2), "00");
    EXPECT_EQ(screen().cursorRow(), 7);
    EXPECT_EQ(screen().cursorColumn(), 3);
}

}  // namespace
}  // namespace twentyone
