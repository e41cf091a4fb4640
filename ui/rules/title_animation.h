// The colour wheel of the title band's seven lines: every step each line
// takes the colour the line below it had, and the bottom line the next
// colour of the wheel.
#pragma once

#include <array>

#include "portable/color.h"

namespace velunar::ui {

inline constexpr int kWheelSize = 30;
using LineColors = std::array<portable::Color, kWheelSize>;

// The rainbow that the window shows.
void FillRainbowColors(LineColors& colors);
// A blue pulse in entries 0 to 11; the others keep their colours.
void FillBlueColors(LineColors& colors);

class TitleAnimation {
 public:
  TitleAnimation() { FillRainbowColors(colors_); }
  // The colour of line `line` (0 to 6) at the current step.
  portable::Color LineColor(int line) const;
  // Moves on by one step. The counter is kept modulo the wheel's size, which
  // shows the same colours and can never overflow.
  void Step() { step_ = (step_ + 1) % kWheelSize; }
  int ColorStep() const { return step_; }
  LineColors& colors() { return colors_; }

 private:
  LineColors colors_{};
  int step_ = 0;
};

}  // namespace velunar::ui
