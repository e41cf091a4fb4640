/*
 * Checks the window's arrangement. ArrangeControls writes each control's place in twips into a
 * WindowLayout, working from the inner size and whether the bar is shown. ControlPlaces turns that
 * layout into pixel rectangles at a given dots per inch, relative both to the control's container
 * and to the window.
 */
#include "ui/rules/window_layout.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velunar::ui {
namespace {

TEST(ArrangeControlsTest, OpeningSizeGivesTheDesignedPlaces) {
  WindowLayout layout;
  ArrangeControls(layout, kOpeningWidth, kOpeningHeight, false);
  EXPECT_EQ(layout.lbl_baslik, (TwipRect{30, 30, 7995, 945}));
  EXPECT_EQ(layout.line_spek[0], (TwipLine{900, 4145, 240}));
  EXPECT_EQ(layout.line_spek[6], (TwipLine{900, 3965, 780}));
  EXPECT_EQ(layout.frm_klasor, (TwipRect{30, 1020, 7995, 1110}));
  EXPECT_EQ(layout.txt_kaynak.width, 5805);
  EXPECT_EQ(layout.cmd_kaynak.left, 7515);
  EXPECT_EQ(layout.txt_hedef.width, 5805);
  EXPECT_EQ(layout.cmd_hedef.left, 7515);
  EXPECT_EQ(layout.lst_durum, (TwipRect{30, 2160, 7995, 2870}));
  EXPECT_EQ(layout.pbar, (TwipRect{45, 4545, 7965, 360})) << "a hidden bar is not moved";
  EXPECT_EQ(layout.cmd_cikis, (TwipRect{6615, 5070, 1410, 420}));
  EXPECT_EQ(layout.cmd_basla, (TwipRect{5175, 5070, 1410, 420}));
}

TEST(ArrangeControlsTest, ShowingTheBarTakes400TwipsFromTheList) {
  WindowLayout layout;
  ArrangeControls(layout, kOpeningWidth, kOpeningHeight, true);
  // The list now ends at 2160 + 2470 = 4630, and the bar starts 15 twips below it, at 4645.
  EXPECT_EQ(layout.lst_durum, (TwipRect{30, 2160, 7995, 2470}));
  EXPECT_EQ(layout.pbar, (TwipRect{45, 4645, 7965, 360}));

  // Hidden again, in a larger window: the list takes its height back and the
  // bar stays where it was.
  ArrangeControls(layout, 12000, 9000, false);
  // At 9000 twips high the list ends at 2160 + 6350 = 8510, which is 490 twips above the bottom.
  EXPECT_EQ(layout.lst_durum.height, 9000 - 2650);
  EXPECT_EQ(layout.pbar, (TwipRect{45, 4645, 7965, 360}));
}

TEST(ArrangeControlsTest, SmallWindowsKeepTheMinimumArrangement) {
  WindowLayout small;
  ArrangeControls(small, 3000.4, 1000, true);
  WindowLayout minimum;
  ArrangeControls(minimum, 6000, 4000, true);
  EXPECT_EQ(small.lbl_baslik, minimum.lbl_baslik);
  EXPECT_EQ(small.lst_durum, minimum.lst_durum);
  EXPECT_EQ(small.pbar, minimum.pbar);
  // At the 6000 x 4000 minimum, CmdCikis ends 30 twips from the right edge, at 4560 + 1410 = 5970.
  // CmdBasla sits 30 further left, at 4560 − 30 − 1410 = 3120, and the top is 4000 − 30 − 420 =
  // 3550.
  EXPECT_EQ(small.cmd_basla, (TwipRect{3120, 3550, 1410, 420}));
}

TEST(ArrangeControlsTest, ButtonsKeepTheirDistanceFromTheEdges) {
  for (const auto& [w, h] : {std::pair{20000.0, 12000.0}, std::pair{8055.4, 5519.6}}) {
    WindowLayout layout;
    ArrangeControls(layout, w, h, false);
    const int right = static_cast<int>(std::lround(w));
    const int bottom = static_cast<int>(std::lround(h));
    EXPECT_EQ(layout.cmd_cikis.left + layout.cmd_cikis.width, right - 30);
    EXPECT_EQ(layout.cmd_cikis.top + layout.cmd_cikis.height, bottom - 30);
    EXPECT_EQ(layout.cmd_basla.left + layout.cmd_basla.width, layout.cmd_cikis.left - 30);
  }
}

const ControlPlace& PlaceOf(const std::array<ControlPlace, kControlCount>& places, Control c) {
  return places[static_cast<std::size_t>(c)];
}

// The Qt host places what the frame holds inside the frame, the Win32 host
// in the window; each number is rounded on its own, the frame's corner added
// in twips first for the window, as each host always did.
TEST(ControlPlacesTest, PixelPlacesForBothHostsAtTwoDotsPerInch) {
  WindowLayout layout;
  ArrangeControls(layout, kOpeningWidth, kOpeningHeight, false);
  struct Case {
    double dpi;
    Control control;
    PixelRect in_container;
    PixelRect in_window;
  };
  // At 96 dots per inch a pixel is 15 twips, so CmdCikis at 6615, 5070 becomes 441, 338 in both
  // places. Label2's window place lies 2, 68 pixels beyond its frame place, which is the frame's
  // corner 30, 1020 divided by 15.
  const Case cases[] = {
      {96, Control::kLabel2, {7, 20, 102, 21}, {9, 88, 102, 21}},
      {120, Control::kLabel2, {9, 25, 128, 26}, {11, 110, 128, 26}},
      {96, Control::kCmdCikis, {441, 338, 94, 28}, {441, 338, 94, 28}},
      {96, LineSpek(0), {60, 15, 216, 3}, {60, 15, 216, 3}},
      {96, LineSpek(6), {60, 51, 204, 3}, {60, 51, 204, 3}},
      {120, LineSpek(0), {75, 19, 270, 3}, {75, 19, 270, 3}},
  };
  for (const Case& c : cases) {
    const auto places = ControlPlaces(layout, c.dpi);
    const ControlPlace& place = PlaceOf(places, c.control);
    EXPECT_EQ(place.in_container, c.in_container) << c.dpi << " " << static_cast<int>(c.control);
    EXPECT_EQ(place.in_window, c.in_window) << c.dpi << " " << static_cast<int>(c.control);
  }
}

TEST(ControlPlacesTest, ALineWhoseEndsCrossHasNoWidth) {
  WindowLayout layout;
  layout.line_spek[2] = {900, 600, 420};
  const auto places = ControlPlaces(layout, 96);
  // The line runs from 900 back to 600, so it gets no width. Its row is 420 / 15 = 28, and the
  // three-pixel band starts one row above that.
  EXPECT_EQ(PlaceOf(places, LineSpek(2)).in_window, (PixelRect{60, 27, 0, 3}));
}

}  // namespace
}  // namespace velunar::ui
