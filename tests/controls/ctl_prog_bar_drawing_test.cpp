// The repaint's exact geometry, read from a recording surface.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ctl_prog_bar.h"
#include "tests/controls/recording_surface.h"

namespace velunar::controls {
namespace {

using testing::RecordingSurface;
using Ops = std::vector<std::string>;

// A control on a fresh surface, with its recording cleared after set-up.
struct Fixture {
  Fixture(double w, double h) : surface(w, h), bar(surface) {}
  Ops Repaint() {
    surface.ops.clear();
    bar.UserControl_Resize();
    return surface.ops;
  }
  RecordingSurface surface;
  CtlProgBar bar;
};

TEST(CtlProgBarDrawing, DefaultPropertiesOn200By20) {
  Fixture f(200, 20);
  EXPECT_EQ(f.Repaint(), (Ops{
                             "Clear rgb(0,90,155)",
                             // frame, raised, in BorderColor
                             "Fill (0,0)-(199,19) rgb(50,140,205)",
                             "Line (0,19)-(0,0) white",
                             "LineTo (199,0) white",
                             "LineTo (199,19) black",
                             "LineTo (0,19) black",
                             // well, sunken, in BackColor
                             "Fill (5,5)-(194,14) rgb(0,90,155)",
                             "Line (5,14)-(5,5) black",
                             "LineTo (194,5) black",
                             "LineTo (194,14) white",
                             "LineTo (5,14) white",
                             // bar, raised, in ForeColor: 500 x 187 / 1000 = 93.5 -> 94
                             "Fill (6,6)-(100,13) black",
                             "Line (6,13)-(6,6) white",
                             "LineTo (100,6) white",
                             "LineTo (100,13) black",
                             "LineTo (6,13) black",
                             // "% 50" is 24 x 13: centred on the control, shadow first
                             "Print '% 50' (88,4) black",
                             "Print '% 50' (89,5) white",
                             "Refresh",
                         }));
}

TEST(CtlProgBarDrawing, ValueZeroDrawsTheBarAsOneColumn) {
  Fixture f(200, 20);
  f.bar.SetValue(0);
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  EXPECT_EQ(Ops(ops.begin() + 11, ops.end()), (Ops{
                                                  "Fill (6,6)-(6,13) black",
                                                  "Line (6,13)-(6,6) white",
                                                  "LineTo (6,6) white",
                                                  "LineTo (6,13) black",
                                                  "LineTo (6,13) black",
                                                  "Print '% 0' (91,4) black",
                                                  "Print '% 0' (92,5) white",
                                                  "Refresh",
                                              }));
}

TEST(CtlProgBarDrawing, FullBarEndsOnePixelInsideTheWell) {
  Fixture f(200, 20);
  f.bar.SetValue(1000);
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  // The well's right edge is x 194 (W - 1 - B); the bar ends at 193 (W - 2 - B).
  EXPECT_EQ(ops[6], "Fill (5,5)-(194,14) rgb(0,90,155)");
  EXPECT_EQ(ops[11], "Fill (6,6)-(193,13) black");
  EXPECT_EQ(ops[16], "Print '% 100' (85,4) black");
}

TEST(CtlProgBarDrawing, BorderWidthZeroWellCoversTheFrame) {
  Fixture f(531, 24);  // the main window's bar
  f.bar.SetBorderWidth(0);
  f.bar.SetForeColor(portable::Rgb(0, 128, 0));
  f.bar.SetValue(600);
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  EXPECT_EQ(ops[1], "Fill (0,0)-(530,23) rgb(50,140,205)");
  EXPECT_EQ(ops[6], "Fill (0,0)-(530,23) rgb(0,90,155)");
  EXPECT_EQ(ops[7], "Line (0,23)-(0,0) black");
  // 600 x 528 / 1000 = 316.8 -> 317; height 24 - 1 - 2 = 21.
  EXPECT_EQ(ops[11], "Fill (1,1)-(318,22) rgb(0,128,0)");
  // (531 - 24) / 2 = 253.5 -> 254, (24 - 13) / 2 = 5.5 -> 6: halves go to the even neighbour.
  EXPECT_EQ(ops[16], "Print '% 60' (254,6) black");
}

TEST(CtlProgBarDrawing, TooSmallControlDrawsNegativeBoxesAsComputed) {
  Fixture f(8, 6);
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  // Well: w R(8 - 1 - 10) = -3, h R(6 - 1 - 10) = -5; bar width R(500 x -5 / 1000) = -2 (-2.5 to
  // even).
  EXPECT_EQ(ops[6], "Fill (5,5)-(2,0) rgb(0,90,155)");
  EXPECT_EQ(ops[11], "Fill (6,6)-(4,-1) black");
  // The text is wider and taller than the control.
  EXPECT_EQ(ops[16], "Print '% 50' (-8,-4) black");
}

TEST(CtlProgBarDrawing, HugeBorderWidthGivesFarCornersWithoutOverflow) {
  Fixture f(200, 20);
  f.bar.SetBorderWidth(2147483647);
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  // Widths and heights beyond 32 bits are held at the limit.
  EXPECT_EQ(ops[6], "Fill (2147483647,2147483647)-(-1,-1) rgb(0,90,155)");
  EXPECT_EQ(ops[11], "Fill (2147483647,2147483647)-(99,-1) black");
}

TEST(CtlProgBarDrawing, ForeColorIsTheSameAfterARepaint) {
  Fixture f(200, 20);
  f.bar.SetForeColor(portable::Rgb(0, 128, 0));
  f.Repaint();
  EXPECT_EQ(f.bar.ForeColor(), portable::Rgb(0, 128, 0));
  EXPECT_EQ(f.surface.ForeColor(), portable::Rgb(0, 128, 0));
  // And the next repaint fills the bar in it again.
  EXPECT_EQ(f.Repaint()[11], "Fill (6,6)-(100,13) rgb(0,128,0)");
}

TEST(PercentText, RoundsHalvesUpAndWritesAtLeastOneDigit) {
  struct Case {
    double value, max;
    const char* text;
  };
  for (const Case& c : {Case{600, 1000, "% 60"}, Case{0, 1000, "% 0"}, Case{5, 1000, "% 1"},
                        Case{4.9, 1000, "% 0"}, Case{1, 3, "% 33"}, Case{2, 3, "% 67"},
                        Case{1000, 1000, "% 100"}, Case{123456, 1, "% 12345600"},
                        Case{-5, 1000, "% -1"}, Case{-1, 1000, "% 0"}, Case{29, 200, "% 15"}}) {
    EXPECT_EQ(PercentText(c.value, c.max), c.text) << c.value << " of " << c.max;
  }
}

TEST(PercentText, NumbersBeyondTheDoubleRangeStillGiveANumber) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, max;
    const char* text;
  };
  for (const Case& c : {
           Case{1e307, 1e307, "% 100"},  // 100 x Value alone passes the largest double
           Case{1.5e308, 1.7e308, "% 88"},
           Case{1e307, kInf, "% 0"},
           Case{kInf, kInf, "% 100"},
           Case{kNaN, 1000, "% 0"},             // the bar of a stored NaN is empty
           Case{500, kNaN, "% 0"},              // so is the bar against a NaN maximum
           Case{-kInf, 1000, "% -2147483648"},  // only stored data go below zero
           Case{-1e306, 1, "% -2147483648"},
       }) {
    EXPECT_EQ(PercentText(c.value, c.max), c.text) << c.value << " of " << c.max;
  }
}

TEST(CtlProgBarDrawing, HugeAndInfiniteValuesDrawAFullBarInsideTheWell) {
  for (const double huge :
       {1e306, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
    Fixture f(531, 24);
    f.bar.SetFloatMaxValue(huge);
    f.bar.SetFloatValue(huge);
    const Ops ops = f.Repaint();
    ASSERT_EQ(ops.size(), 19u);
    // 1e306 x 518 passes the largest double; the bar still ends at W - 2 - B.
    EXPECT_EQ(ops[11], "Fill (6,6)-(524,17) black") << huge;
    EXPECT_EQ(ops[16].substr(0, 13), "Print '% 100'") << huge;
  }
}

TEST(CtlProgBarDrawing, ANotANumberValueDrawsAnEmptyBarAndZeroPercent) {
  Fixture f(200, 20);
  f.bar.SetFloatValue(std::numeric_limits<double>::quiet_NaN());
  const Ops ops = f.Repaint();
  ASSERT_EQ(ops.size(), 19u);
  EXPECT_EQ(ops[11], "Fill (6,6)-(6,13) black");
  EXPECT_EQ(ops[16], "Print '% 0' (91,4) black");
}

}  // namespace
}  // namespace velunar::controls
