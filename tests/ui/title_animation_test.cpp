/*
 * Checks the title's colours. FillRainbowColors fills a 30-entry wheel, and FillBlueColors
 * overwrites the start of that wheel with a blue pulse. TitleAnimation's Step turns the wheel, so
 * each title line reads its colour from the current step plus the line's index, wrapping at the
 * wheel's end.
 */
#include "ui/rules/title_animation.h"

#include <gtest/gtest.h>

namespace velunar::ui {
namespace {

TEST(TitleAnimationTest, RainbowHasTheWheelsColors) {
  constexpr int kRgb[kWheelSize][3] = {
      {255, 0, 0},   {255, 0, 46},  {255, 0, 109}, {255, 0, 168}, {255, 0, 229}, {245, 0, 255},
      {201, 0, 255}, {148, 0, 255}, {100, 0, 255}, {48, 0, 255},  {6, 0, 255},   {0, 29, 255},
      {0, 87, 255},  {0, 143, 255}, {0, 202, 255}, {0, 250, 255}, {0, 255, 228}, {0, 255, 178},
      {0, 255, 127}, {0, 255, 76},  {0, 255, 26},  {7, 255, 0},   {52, 255, 0},  {107, 255, 0},
      {159, 255, 0}, {214, 255, 0}, {254, 255, 0}, {255, 215, 0}, {255, 156, 0}, {255, 101, 0}};
  LineColors colors{};
  FillRainbowColors(colors);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    EXPECT_EQ(colors[i], portable::Rgb(kRgb[i][0], kRgb[i][1], kRgb[i][2])) << "entry " << i;
  }
  EXPECT_EQ(colors[0], 0x0000FFu) << "red in the lowest byte";
}

TEST(TitleAnimationTest, LinesShowTheWheelFromTheirStep) {
  TitleAnimation animation;
  LineColors rainbow{};
  FillRainbowColors(rainbow);
  for (int step = 0; step < 23; ++step) animation.Step();
  for (int line = 0; line < 7; ++line) {
    EXPECT_EQ(animation.LineColor(line), rainbow[static_cast<std::size_t>(23 + line)]);
  }
  animation.Step();
  EXPECT_EQ(animation.LineColor(5), rainbow[29]);
  EXPECT_EQ(animation.LineColor(6), rainbow[0]);
  for (int step = 24; step < 30; ++step) animation.Step();
  EXPECT_EQ(animation.ColorStep(), 0) << "after 30 steps the wheel is where it began";
  EXPECT_EQ(animation.LineColor(0), rainbow[0]);
}

TEST(TitleAnimationTest, BluePulseChangesOnlyTheFirstTwelve) {
  LineColors colors{};
  FillRainbowColors(colors);
  FillBlueColors(colors);
  EXPECT_EQ(colors[0], portable::Rgb(50, 50, 255));
  EXPECT_EQ(colors[6], portable::Rgb(50, 50, 75));
  EXPECT_EQ(colors[11], portable::Rgb(50, 50, 225));
  // Entry 12 still holds its rainbow value.
  EXPECT_EQ(colors[12], portable::Rgb(0, 87, 255));
}

}  // namespace
}  // namespace velunar::ui
