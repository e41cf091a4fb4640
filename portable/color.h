// Colours as the program keeps them: 32-bit values with red in the lowest
// byte, green in the next and blue in the third. The progress bar's
// properties, the title band's lines and the routine library's colour
// routine all use this one type.
#pragma once

#include <cstdint>

namespace velunar::portable {

using Color = std::int32_t;

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>(red + 256 * green + 65536 * blue);
}

constexpr Color kBlack = 0;
constexpr Color kWhite = Rgb(255, 255, 255);

constexpr int RedOf(Color c) {
  return c & 0xFF;
}
constexpr int GreenOf(Color c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Color c) {
  return (c >> 16) & 0xFF;
}

}  // namespace velunar::portable
