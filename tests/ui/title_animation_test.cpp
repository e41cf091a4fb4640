#include "ui/window/title_animation.h"

#include <gtest/gtest.h>

namespace velunar::ui {
namespace {

TEST(TitleAnimationTest, RainbowHasTheWheelsColours) {
  LineColors colors{};
  FillRainbowColors(colors);
  EXPECT_EQ(colors[0], 0x0000FFu);  // red in the lowest byte
  EXPECT_EQ(colors[10], Rgb(6, 0, 255));
  EXPECT_EQ(colors[20], Rgb(0, 255, 26));
  EXPECT_EQ(colors[29], Rgb(255, 101, 0));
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
  EXPECT_EQ(colors[0], Rgb(50, 50, 255));
  EXPECT_EQ(colors[6], Rgb(50, 50, 75));
  EXPECT_EQ(colors[11], Rgb(50, 50, 225));
  EXPECT_EQ(colors[12], Rgb(0, 87, 255));
}

}  // namespace
}  // namespace velunar::ui
