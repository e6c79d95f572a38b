// The texts in which the program shows numbers and money.
//
// A number is a sign position ("-" or a blank) and at most seven significant
// digits, in fixed form while that needs at most seven places before and
// seven after the point, otherwise as a mantissa and a power of ten
// (" 1.234568E-02"). No "0" stands before the point (" .5"). The card draw
// cuts its pieces out of these texts by character position, so every
// character matters: the digits are those of the value's exact decimal
// expansion, and the first digit cut off decides the rounding, 5 or more
// raising the last digit kept (0.00048828125 gives " 4.882813E-04", where a
// round-half-even formatter would write ...812).
//
// Money is the picture "$###.##": three places before the point, the sign
// taking one of them, and two decimals, the third decimal deciding the
// rounding in the same way. A value too wide for the field is written in full
// after a "%".
#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/text.h"

namespace twentyone {

// The text of the number, without a trailing blank. Zero (also -0) is " 0".
Text numberText(float value);

// numberText and one blank, as one item: it moves to the next row first when
// it does not fit in what is left of this one.
void printNumber(Console& console, float value);

// The value in the money picture, "$" included.
Text moneyText(float value);

// moneyText character by character from the cursor, with no fit step.
void printMoney(Console& console, float value);

// The first eight significant digits of a value's exact decimal expansion,
// cut off there, not rounded; an expansion with fewer digits is padded with
// zeros. The value is digits x 10^exponent plus what was cut off.
struct LeadingDigits {
    std::uint32_t digits = 0;  // 10000000 ... 99999999
    int exponent = 0;          // the power of ten of the eighth digit
};

// The sign is ignored; zero and the values that are not finite give {0, 0}.
LeadingDigits leadingDigits(float magnitude);

}  // namespace twentyone
