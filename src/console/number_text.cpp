#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace twentyone {

namespace {

// Wide enough for every float that is a whole number (below 2^128) and for
// the exact expansions of most fractions.
__extension__ typedef unsigned __int128 Wide;

constexpr int keptDigits = 8;   // seven to show and the one that decides the rounding
constexpr int shownDigits = 7;  // at most this many digits before, and after, the point

template <std::size_t Count>
constexpr std::array<Wide, Count> powersOf(unsigned base) {
    std::array<Wide, Count> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < Count; ++i) powers[i] = powers[i - 1] * base;
    return powers;
}

constexpr auto powersOfTen = powersOf<39>(10);  // 10^38 is the last below 2^128
constexpr auto powersOfFive = powersOf<56>(5);  // and 5^55

// A finite magnitude as mantissa x 2^exponent.
struct BinaryValue {
    std::uint32_t mantissa = 0;
    int exponent = 0;
};

BinaryValue binaryParts(float magnitude) {
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const auto field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    if (field == 0) return {fraction, -149};  // subnormal: no hidden bit
    return {fraction | 0x800000, field - 150};
}

int bitWidth(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return 64 + std::bit_width(high);
    return std::bit_width(static_cast<std::uint64_t>(value));
}

// From the bit width (1233 / 4096 is just below log10 2) with one
// comparison: a search of the table mispredicts a branch at every step.
int digitCount(Wide value) {
    const int estimate = (bitWidth(value) * 1233) >> 12;
    return estimate + (value >= powersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

std::uint32_t narrow(Wide digits) { return static_cast<std::uint32_t>(digits); }

Wide powerOfTen(int exponent) { return powersOfTen[static_cast<std::size_t>(exponent)]; }
Wide powerOfFive(int exponent) { return powersOfFive[static_cast<std::size_t>(exponent)]; }

// Division through 64 bits where the numbers allow it: several times
// quicker, and every whole number below 2^64 does.
Wide divide(Wide value, Wide divisor) {
    if ((value >> 64) == 0) return static_cast<std::uint64_t>(value) / static_cast<std::uint64_t>(divisor);
    return value / divisor;
}

LeadingDigits leadingDigitsOfWhole(Wide whole) {
    const int count = digitCount(whole);
    if (count <= keptDigits) return {narrow(whole * powerOfTen(keptDigits - count)), count - keptDigits};
    const int cut = count - keptDigits;
    return {narrow(divide(whole, powerOfTen(cut))), cut};
}

// Exact integer arithmetic on the mantissa. Empty for the tiny values with
// a long mantissa whose expansion does not fit in 128 bits.
std::optional<LeadingDigits> leadingDigitsByIntegers(float magnitude) {
    auto [mantissa, exponent] = binaryParts(magnitude);
    const int trailingZeros = std::countr_zero(mantissa);
    mantissa >>= trailingZeros;
    exponent += trailingZeros;
    if (exponent >= 0) return leadingDigitsOfWhole(Wide{mantissa} << exponent);

    // m / 2^n is (m x 5^n) / 10^n: the digits of the whole number m x 5^n
    // are exactly the digits of the value.
    const int places = -exponent;
    Wide scaled = 0;
    if (places >= static_cast<int>(powersOfFive.size()) ||
        __builtin_mul_overflow(Wide{mantissa}, powerOfFive(places), &scaled)) {
        return std::nullopt;
    }
    const int count = digitCount(scaled);
    if (count <= keptDigits) {
        return LeadingDigits{narrow(scaled * powerOfTen(keptDigits - count)), count - keptDigits - places};
    }
    // Cutting digits off divides by 10^cut = 2^cut x 5^cut. The cut is
    // always shorter than the places, so the fives come off the factor 5^n
    // and what is left is a product and a shift: the random numbers of the
    // card draw take no division at all.
    const int cut = count - keptDigits;
    return LeadingDigits{narrow((Wide{mantissa} * powerOfFive(places - cut)) >> cut), cut - places};
}

// The slow road for the values that the integers above cannot hold. No float
// has more than 112 significant digits, so at this precision the library
// writes the expansion exactly and nothing is rounded.
LeadingDigits leadingDigitsByText(float magnitude) {
    constexpr int precision = 120;
    std::array<char, precision + 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, precision);
    // text: d.ddd...de-xx
    std::uint32_t digits = static_cast<std::uint32_t>(text[0] - '0');
    for (int i = 2; i <= keptDigits; ++i) digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
    const char* power = std::find(text.data(), written.ptr, 'e') + 1;
    if (*power == '+') ++power;
    int powerOfFirstDigit = 0;
    std::from_chars(power, written.ptr, powerOfFirstDigit);
    return {digits, powerOfFirstDigit - (keptDigits - 1)};
}

// The seven digits shown, trailing zeros dropped: magnitude = digits x 10^exponent.
struct ShownNumber {
    std::uint32_t digits = 0;
    int exponent = 0;
};

ShownNumber roundToShownDigits(float magnitude) {
    const LeadingDigits leading = leadingDigits(magnitude);
    std::uint32_t digits = leading.digits / 10 + (leading.digits % 10 >= 5 ? 1 : 0);
    int exponent = leading.exponent + 1;
    // A carry out of the first digit leaves 10000000; dropping its zeros
    // makes the "1" and the place more.
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return {digits, exponent};
}

// The characters of a number text, put together in place: the longest,
// " 1.234568E-02", has 13.
class NumberChars {
public:
    void put(char character) { chars_[size_++] = character; }
    void put(std::string_view characters) {
        std::memcpy(chars_.data() + size_, characters.data(), characters.size());
        size_ += characters.size();
    }
    void putZeros(int count) {
        std::memset(chars_.data() + size_, '0', static_cast<std::size_t>(count));
        size_ += static_cast<std::size_t>(count);
    }
    Text text() const { return Text(chars_.data(), size_); }

private:
    std::array<char, 16> chars_{};
    std::size_t size_ = 0;
};

void putFixedForm(NumberChars& text, std::string_view digits, int exponent) {
    const int beforePoint = static_cast<int>(digits.size()) + exponent;
    if (beforePoint <= 0) {
        text.put('.');
        text.putZeros(-beforePoint);
        text.put(digits);
    } else if (exponent >= 0) {
        text.put(digits);
        text.putZeros(exponent);
    } else {
        text.put(digits.substr(0, static_cast<std::size_t>(beforePoint)));
        text.put('.');
        text.put(digits.substr(static_cast<std::size_t>(beforePoint)));
    }
}

void putExponentForm(NumberChars& text, std::string_view digits, int exponent) {
    text.put(digits[0]);
    if (digits.size() > 1) {
        text.put('.');
        text.put(digits.substr(1));
    }
    const int power = exponent + static_cast<int>(digits.size()) - 1;
    const int powerMagnitude = std::abs(power);  // at most 45 for a float
    text.put(power < 0 ? "E-" : "E+");
    text.put(static_cast<char>('0' + powerMagnitude / 10));
    text.put(static_cast<char>('0' + powerMagnitude % 10));
}

Text decimalText(Wide value) {
    std::array<char, 40> text{};
    auto* start = text.end();
    do {
        *--start = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return Text(start, text.end());
}

struct MoneyAmount {
    Wide dollars = 0;
    std::uint32_t cents = 0;
};

// Whole dollars and cents, the third decimal of the exact value deciding.
MoneyAmount moneyAmount(float magnitude) {
    const auto [mantissa, exponent] = binaryParts(magnitude);
    if (exponent >= 0) return {Wide{mantissa} << exponent, 0};
    const int binaryPlaces = -exponent;  // 1 ... 149; the mantissa has 24 bits
    const Wide dollars = binaryPlaces < 32 ? mantissa >> binaryPlaces : 0;
    const std::uint64_t fraction = binaryPlaces < 32 ? mantissa & ((1U << binaryPlaces) - 1) : mantissa;
    const std::uint64_t thousandths = binaryPlaces < 64 ? (fraction * 1000) >> binaryPlaces : 0;
    const auto cents = static_cast<std::uint32_t>(thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0));
    if (cents == 100) return {dollars + 1, 0};
    return {dollars, cents};
}

}  // namespace

LeadingDigits leadingDigits(float magnitude) {
    magnitude = std::fabs(magnitude);
    if (!(magnitude > 0) || !std::isfinite(magnitude)) return {};
    if (const auto digits = leadingDigitsByIntegers(magnitude)) return *digits;
    return leadingDigitsByText(magnitude);
}

Text numberText(float value) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
    if (value == 0) return " 0";
    const ShownNumber shown = roundToShownDigits(std::fabs(value));
    std::array<char, shownDigits> digitText{};
    const auto written = std::to_chars(digitText.data(), digitText.data() + digitText.size(), shown.digits);
    const std::string_view digits(digitText.data(), static_cast<std::size_t>(written.ptr - digitText.data()));

    NumberChars text;
    text.put(value < 0 ? '-' : ' ');
    const int beforePoint = static_cast<int>(digits.size()) + shown.exponent;
    if (shown.exponent >= -shownDigits && beforePoint <= shownDigits) {
        putFixedForm(text, digits, shown.exponent);
    } else {
        putExponentForm(text, digits, shown.exponent);
    }
    return text.text();
}

void printNumber(Console& console, float value) { console.printText(numberText(value) + ' '); }

Text moneyText(float value) {
    Text figure = value < 0 ? "-" : "";  // sign, dollars, point, cents
    if (std::isfinite(value)) {
        const MoneyAmount amount = moneyAmount(std::fabs(value));
        figure += decimalText(amount.dollars);
        figure += '.';
        figure += static_cast<char>('0' + amount.cents / 10);
        figure += static_cast<char>('0' + amount.cents % 10);
    } else {
        figure.append(numberText(value), 1);
    }

    constexpr std::size_t placesBeforePoint = 3;
    const std::size_t beforePoint = figure.size() - 3;
    Text text = "$";
    if (std::isfinite(value) && beforePoint <= placesBeforePoint) {
        text.append(placesBeforePoint - beforePoint, ' ');
    } else {
        text += '%';
    }
    text += figure;
    return text;
}

void printMoney(Console& console, float value) { console.screen().writeCharacters(moneyText(value)); }

}  // namespace twentyone
