/*
 * Holds the colour tables for the title lines and picks each line's colour from a wheel that the
 * animation turns. FillRainbowColors writes 30 colours, and FillBlueColors writes 12 shades whose
 * blue falls from 255 to 75 and climbs back.
 */
#include "ui/window/title_animation.h"

namespace velunar::ui {

void FillRainbowColors(LineColors& colors) {
  colors = {
      Rgb(255, 0, 0),   Rgb(255, 0, 46),  Rgb(255, 0, 109), Rgb(255, 0, 168), Rgb(255, 0, 229),
      Rgb(245, 0, 255), Rgb(201, 0, 255), Rgb(148, 0, 255), Rgb(100, 0, 255), Rgb(48, 0, 255),
      Rgb(6, 0, 255),   Rgb(0, 29, 255),  Rgb(0, 87, 255),  Rgb(0, 143, 255), Rgb(0, 202, 255),
      Rgb(0, 250, 255), Rgb(0, 255, 228), Rgb(0, 255, 178), Rgb(0, 255, 127), Rgb(0, 255, 76),
      Rgb(0, 255, 26),  Rgb(7, 255, 0),   Rgb(52, 255, 0),  Rgb(107, 255, 0), Rgb(159, 255, 0),
      Rgb(214, 255, 0), Rgb(254, 255, 0), Rgb(255, 215, 0), Rgb(255, 156, 0), Rgb(255, 101, 0)};
}

void FillBlueColors(LineColors& colors) {
  // Entries after the twelfth are left as they were.
  constexpr int kBlue[] = {255, 225, 195, 165, 135, 105, 75, 105, 135, 165, 195, 225};
  for (std::size_t i = 0; i < std::size(kBlue); ++i) colors[i] = Rgb(50, 50, kBlue[i]);
}

Color TitleAnimation::LineColor(int line) const {
  // Raising step_ by one gives line i the colour line i + 1 had before, so the colours seem to
  // travel along the lines.
  return colors_[static_cast<std::size_t>((line + step_) % kWheelSize)];
}

}  // namespace velunar::ui
