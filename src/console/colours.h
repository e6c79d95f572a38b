// The sixteen colours of the PC text screen by name, and the blink bit that
// a foreground above 15 carries. A background keeps only its low three bits,
// so the bright colours show as their dark halves there.
#pragma once

namespace twentyone::colour {

inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int lightGray = 7;
inline constexpr int darkGray = 8;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;

inline constexpr int blink = 16;

// The foreground that blinks in the colour.
constexpr int blinking(int foreground) { return foreground + blink; }

}  // namespace twentyone::colour
