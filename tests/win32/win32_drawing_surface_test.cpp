// The bar's drawing on GDI: the primitives' pixels read back from the
// surface's bitmap, and the main window's bar against the reference pictures
// that the Linux drawing matches too.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ctl_prog_bar.h"
#include "tests/support/pixel_map.h"
#include "ui/rules/main_window_pbar.h"
#include "ui/win32/controls/win32_drawing_surface.h"

namespace velunar::ui {
namespace {

using portable::Rgb;
constexpr portable::Color kRed = Rgb(255, 0, 0);
constexpr portable::Color kBlue = Rgb(0, 0, 255);

// The picture as letters: '.' background, 'r' red, 'b' blue, '?' anything else.
std::string Row(const Win32DrawingSurface& surface, int y) {
  std::string row;
  for (int x = 0; x < surface.Width(); ++x) {
    const portable::Color pixel = surface.PixelAt(x, y);
    row += pixel == portable::kWhite ? '.' : pixel == kRed ? 'r' : pixel == kBlue ? 'b' : '?';
  }
  return row;
}

class GdiSurfaceTest : public ::testing::Test {
 protected:
  GdiSurfaceTest() : surface_(8, 4, 96) {
    surface_.SetBackColor(portable::kWhite);
    surface_.Clear();
  }
  Win32DrawingSurface surface_;
};

// Rectangles cover both corner points, in whatever order they come; lines
// cover their start point and not their end point, and LineTo goes on from
// the end point of the line before.
TEST_F(GdiSurfaceTest, RectanglesCoverBothCornersAndLinesLeaveOutTheirEnd) {
  surface_.FillRect(5, 2, 2, 1, kRed);
  EXPECT_EQ(Row(surface_, 0), "........");
  EXPECT_EQ(Row(surface_, 1), "..rrrr..");
  EXPECT_EQ(Row(surface_, 2), "..rrrr..");
  EXPECT_EQ(Row(surface_, 3), "........");

  surface_.Clear();
  surface_.Line(1, 0, 6, 0, kRed);  // rightwards: 1 to 5
  surface_.LineTo(6, 3, kBlue);     // downwards from (6, 0): rows 0 to 2
  surface_.LineTo(1, 3, kRed);      // leftwards from (6, 3): 6 to 2
  EXPECT_EQ(Row(surface_, 0), ".rrrrrb.");
  EXPECT_EQ(Row(surface_, 1), "......b.");
  EXPECT_EQ(Row(surface_, 2), "......b.");
  EXPECT_EQ(Row(surface_, 3), "..rrrrr.");

  surface_.Clear();
  surface_.Line(3, 1, 3, 1, kRed);  // start and end the same: nothing
  EXPECT_EQ(Row(surface_, 1), "........");
}

// Corner points far outside the picture (a huge border width gives them) are
// drawn as far as they reach into it.
TEST_F(GdiSurfaceTest, FarOffCornerPointsDrawWhatLiesInsideThePicture) {
  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kNear = std::numeric_limits<std::int32_t>::min();
  surface_.FillRect(kNear, 1, kFar, 1, kRed);
  surface_.Line(kFar, 2, kNear, 2, kBlue);  // leftwards: everything but kNear
  surface_.Line(7, kNear, 7, kFar, kBlue);
  surface_.Line(kFar, kFar, kNear, kFar, kRed);  // a row far below: nothing
  EXPECT_EQ(Row(surface_, 0), ".......b");
  EXPECT_EQ(Row(surface_, 1), "rrrrrrrb");
  EXPECT_EQ(Row(surface_, 2), "bbbbbbbb");
  EXPECT_EQ(Row(surface_, 3), ".......b");
}

// Text is drawn in the foreground colour, glyphs only, inside the box that
// its measures give at the point where it is printed.
TEST(GdiSurface, TextDrawsItsGlyphsInsideItsMeasuredBox) {
  Win32DrawingSurface surface(80, 30, 96);
  surface.SetBackColor(portable::kBlack);
  surface.Clear();
  surface.SetFont(controls::MakeFont({.name = "MS Sans Serif", .size = 8.25, .charset = 162}));
  surface.SetForeColor(portable::kWhite);
  const double width = surface.TextWidth("% 50");
  const double height = surface.TextHeight("% 50");
  ASSERT_GT(width, 10);
  ASSERT_GT(height, 8);
  surface.Print("% 50", 10, 5);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 80; ++x) {
      const portable::Color pixel = surface.PixelAt(x, y);
      ASSERT_TRUE(pixel == portable::kWhite || pixel == portable::kBlack) << x << "," << y;
      if (pixel != portable::kWhite) continue;
      const bool in_box = x >= 10 && x < 10 + width && y >= 5 && y < 5 + height;
      ++(in_box ? inside : outside);
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// A control of no size draws nowhere, and draws once it has a size.
TEST(GdiSurface, ASurfaceOfNoSizeDrawsOnceItHasASize) {
  Win32DrawingSurface surface(0, 24, 96);
  controls::CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(MainWindowPBarProperties(), controls::MakeFont({}));
  EXPECT_EQ(surface.InnerWidth(), 0);
  bar.SetValue(300);
  surface.Resize(40, 10);
  bar.UserControl_Resize();
  EXPECT_EQ(surface.PixelAt(0, 0), portable::kBlack);  // the well's shaded corner
  EXPECT_EQ(surface.PixelAt(39, 9), portable::kWhite);
}

// The main window's bar (531 x 24 pixels at 96 dots per inch, its stored
// properties) at half and at full value is, pixel for pixel, the picture kept
// in tests/controls/pictures, which the Linux drawing matches too. The
// pictures drawn here are left in the build tree (progressbar-50-gdi.ppm, ...).
TEST(GdiSurface, MainWindowBarIsTheReferencePicture) {
  Win32DrawingSurface surface(531, 24, 96);
  controls::CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(MainWindowPBarProperties(), controls::MakeFont({}));
  for (const int percent : {50, 100}) {
    bar.SetValue(10 * percent);
    testing::PixelMap drawn(surface.Width(), surface.Height());
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) drawn.At(x, y) = surface.PixelAt(x, y);
    }
    EXPECT_EQ(
        testing::DifferenceFromReference(drawn, "progressbar-" + std::to_string(percent), "gdi"),
        "");
  }
}

// The bar's whole picture, row by row.
std::vector<portable::Color> Picture(const Win32DrawingSurface& surface) {
  std::vector<portable::Color> pixels;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.PixelAt(x, y));
  }
  return pixels;
}

// The window's bar, made at 96 dots per inch, that the window moved to a
// screen of 120 (Win32ProgBar::SetDotsPerInch) draws what a bar made there
// draws: its text in a font of that screen. (664 x 30 pixels: its size in the
// window at 120.)
TEST(GdiSurface, ABarThatMovedToOtherDotsPerInchDrawsAsOneMadeThere) {
  Win32DrawingSurface moved_surface(664, 30, 96);
  Win32DrawingSurface made_there_surface(664, 30, 120);
  controls::CtlProgBar moved(moved_surface);
  controls::CtlProgBar made_there(made_there_surface);
  for (controls::CtlProgBar* bar : {&moved, &made_there}) {
    bar->UserControl_ReadProperties(MainWindowPBarProperties(), controls::MakeFont({}));
    bar->SetValue(500);
  }
  ASSERT_NE(Picture(moved_surface), Picture(made_there_surface))
      << "the text is as large at 96 as at 120";
  moved_surface.SetDotsPerInch(120);
  moved.UserControl_Resize();
  EXPECT_EQ(Picture(moved_surface), Picture(made_there_surface));
}

}  // namespace
}  // namespace velunar::ui
