// Colours of the controls: 32-bit values with red in the lowest byte, green in
// the next and blue in the third.
#pragma once

#include <cstdint>

namespace velunar::controls {

using Colour = std::int32_t;

constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>(red + 256 * green + 65536 * blue);
}

constexpr Colour kBlack = 0;
constexpr Colour kWhite = Rgb(255, 255, 255);

constexpr int RedOf(Colour c) {
  return c & 0xFF;
}
constexpr int GreenOf(Colour c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Colour c) {
  return (c >> 16) & 0xFF;
}

}  // namespace velunar::controls
