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

// Money as a player reads it: to the cent, the dollars grouped by thousands
// ("$10.32", "-$0.41", "$1,150.14"); below ten cents, where a close call's
// cost would lose its figures, to a hundredth of a cent ("$0.0150",
// "-$0.0393"), so that every amount keeps two significant digits. What
// rounds to nothing is "$0.00", with no sign.
std::string dollarsText(double value);

}  // namespace twentyone
