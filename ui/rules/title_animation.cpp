/*
 * Fills the colour wheel and reads each line's colour from it at the current step.
 */
#include "ui/rules/title_animation.h"

namespace velunar::ui {

void FillRainbowColors(LineColors& colors) {
  // The array is assigned whole, so each of the 30 entries is replaced.
  colors = {portable::Rgb(255, 0, 0),   portable::Rgb(255, 0, 46),  portable::Rgb(255, 0, 109),
            portable::Rgb(255, 0, 168), portable::Rgb(255, 0, 229), portable::Rgb(245, 0, 255),
            portable::Rgb(201, 0, 255), portable::Rgb(148, 0, 255), portable::Rgb(100, 0, 255),
            portable::Rgb(48, 0, 255),  portable::Rgb(6, 0, 255),   portable::Rgb(0, 29, 255),
            portable::Rgb(0, 87, 255),  portable::Rgb(0, 143, 255), portable::Rgb(0, 202, 255),
            portable::Rgb(0, 250, 255), portable::Rgb(0, 255, 228), portable::Rgb(0, 255, 178),
            portable::Rgb(0, 255, 127), portable::Rgb(0, 255, 76),  portable::Rgb(0, 255, 26),
            portable::Rgb(7, 255, 0),   portable::Rgb(52, 255, 0),  portable::Rgb(107, 255, 0),
            portable::Rgb(159, 255, 0), portable::Rgb(214, 255, 0), portable::Rgb(254, 255, 0),
            portable::Rgb(255, 215, 0), portable::Rgb(255, 156, 0), portable::Rgb(255, 101, 0)};
}

void FillBlueColors(LineColors& colors) {
  // Blue falls from 255 to 75 in steps of 30, then climbs back to 225; red and green stay at 50.
  constexpr int kBlue[] = {255, 225, 195, 165, 135, 105, 75, 105, 135, 165, 195, 225};
  for (std::size_t i = 0; i < std::size(kBlue); ++i) colors[i] = portable::Rgb(50, 50, kBlue[i]);
}

portable::Color TitleAnimation::LineColor(int line) const {
  return colors_[static_cast<std::size_t>((line + step_) % kWheelSize)];
}

}  // namespace velunar::ui
