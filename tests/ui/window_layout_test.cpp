#include "ui/window/window_layout.h"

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
  EXPECT_EQ(layout.lst_durum, (TwipRect{30, 2160, 7995, 2470}));
  EXPECT_EQ(layout.pbar, (TwipRect{45, 4645, 7965, 360}));

  // Hidden again, in a larger window: the list takes its height back and the
  // bar stays where it was.
  ArrangeControls(layout, 12000, 9000, false);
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

}  // namespace
}  // namespace velunar::ui
