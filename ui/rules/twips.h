// Twips (1/1440 inch) to the screen's logical pixels: 15 twips make a pixel
// at 96 dots per inch, fewer on screens with more dots per inch.
#pragma once

#include <cmath>

namespace velunar::ui {

inline int TwipsToPixels(int twips, double dots_per_inch) {
  return static_cast<int>(std::lround(twips * dots_per_inch / 1440.0));
}

inline double PixelsToTwips(int pixels, double dots_per_inch) {
  return pixels * 1440.0 / dots_per_inch;
}

}  // namespace velunar::ui
