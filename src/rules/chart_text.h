// The plain-text form of the two charts and of money, for what the program
// writes on standard output (the odds, the progress, the report after the
// verdict): a row label of eight columns, then ten columns of six and a
// blank, one for each face-up card.
#pragma once

#include <string>

namespace twentyone {

inline constexpr int chartLabelWidth = 8;
inline constexpr int chartValueWidth = 6;

// The face-up cards over their columns, trailing blanks cut, line end included.
std::string chartHeadingLine();

// "hard  4", "soft 12", padded to the label's width.
std::string chartRowLabel(bool soft, int total);

// The line without its trailing blanks.
std::string withoutTrailingBlanks(std::string line);

// Money to a hundredth of a cent, as a decision seldom costs a whole cent:
// "$0.1869", "-$0.0393"; what rounds to nothing has no sign.
std::string dollarsText(double value);

}  // namespace twentyone
