// Property defaults, clamping and the repaint of every assignment.
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "controls/ctl_prog_bar.h"
#include "engine/copy_engine.h"
#include "tests/controls/recording_surface.h"
#include "tests/support/temp_folder.h"

namespace velunar::controls {
namespace {

using testing::RecordingSurface;

// A new bar draws nothing until something is assigned, and starts at 500 of 1000 with a 5-pixel
// border.
TEST(CtlProgBarProperties, FreshInstanceHasTheDefaultsAndDrawsNothing) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  EXPECT_TRUE(surface.ops.empty());
  EXPECT_EQ(bar.FloatMaxValue(), 1000);
  EXPECT_EQ(bar.FloatValue(), 500);
  EXPECT_EQ(bar.BorderWidth(), 5);
  EXPECT_EQ(bar.BorderColor(), 13470770);
  EXPECT_EQ(bar.BackColor(), 10181120);
  EXPECT_EQ(bar.ForeColor(), 0);
}

// The font the host passes in becomes the bar's own font, and the call paints once. The paint
// opens by clearing in the default back colour, which the recording surface names rgb(0,90,155).
TEST(CtlProgBarProperties, InitPropertiesTakesTheHostFontByReferenceAndDraws) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  const FontRef host_font = MakeFont({.name = "Tahoma", .size = 9, .bold = true});
  bar.UserControl_InitProperties(host_font);
  EXPECT_EQ(bar.Font(), host_font);
  EXPECT_EQ(surface.Count("Refresh"), 1);
  EXPECT_EQ(surface.ops.front(), "Clear rgb(0,90,155)");
}

TEST(CtlProgBarProperties, NumbersAreClamped) {
  // Each case sets start_max and then start_value, runs assign, and expects the resulting value
  // and max.
  struct Case {
    const char* what;
    double start_value, start_max;
    std::function<void(CtlProgBar&)> assign;
    double value, max;
  };
  // Value is clamped to 0..MaxValue, and a value that is not a number becomes 0. MaxValue is
  // raised to at least 1 and never falls below the current Value, so 500 at Value 700 gives 700
  // and 0 at Value 600 gives 600.
  const Case cases[] = {
      {"Value -5", 500, 1000, [](CtlProgBar& b) { b.SetFloatValue(-5); }, 0, 1000},
      {"Value 2000", 500, 1000, [](CtlProgBar& b) { b.SetFloatValue(2000); }, 1000, 1000},
      {"Value 250.5", 500, 1000, [](CtlProgBar& b) { b.SetFloatValue(250.5); }, 250.5, 1000},
      {"MaxValue 0 at Value 0", 0, 1000, [](CtlProgBar& b) { b.SetFloatMaxValue(0); }, 0, 1},
      {"MaxValue -7 at Value 0", 0, 1000, [](CtlProgBar& b) { b.SetFloatMaxValue(-7); }, 0, 1},
      {"MaxValue 0.5 at Value 0", 0, 1000, [](CtlProgBar& b) { b.SetFloatMaxValue(0.5); }, 0, 1},
      {"MaxValue 500 at Value 700", 700, 1000, [](CtlProgBar& b) { b.SetFloatMaxValue(500); }, 700,
       700},
      {"Value 0 then MaxValue 500", 700, 1000,
       [](CtlProgBar& b) {
         // Lowering the value first lets the smaller maximum of 500 take effect; in the other
         // order the maximum would stop at 700.
         b.SetFloatValue(0);
         b.SetFloatMaxValue(500);
       },
       0, 500},
      {"MaxValue 0 at Value 600", 600, 1000, [](CtlProgBar& b) { b.SetFloatMaxValue(0); }, 600,
       600},
      {"Value not a number", 500, 1000,
       [](CtlProgBar& b) { b.SetFloatValue(std::numeric_limits<double>::quiet_NaN()); }, 0, 1000},
      {"MaxValue not a number at Value 0", 0, 1000,
       [](CtlProgBar& b) { b.SetFloatMaxValue(std::numeric_limits<double>::quiet_NaN()); }, 0, 1},
  };
  for (const Case& c : cases) {
    RecordingSurface surface(200, 20);
    CtlProgBar bar(surface);
    // The maximum is set first so the start value is clamped against start_max rather than the
    // default 1000.
    bar.SetFloatMaxValue(c.start_max);
    bar.SetFloatValue(c.start_value);
    c.assign(bar);
    EXPECT_EQ(bar.FloatValue(), c.value) << c.what;
    EXPECT_EQ(bar.FloatMaxValue(), c.max) << c.what;
  }
}

// A negative width becomes 0, and there is no upper limit even past the 200-pixel control.
TEST(CtlProgBarProperties, BorderWidthIsNeverNegative) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.SetBorderWidth(-3);
  EXPECT_EQ(bar.BorderWidth(), 0);
  bar.SetBorderWidth(400);
  EXPECT_EQ(bar.BorderWidth(), 400);
}

// Colours are not clamped or normalised; the getter returns exactly what was set.
TEST(CtlProgBarProperties, ColorsAreTakenUnchanged) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.SetBackColor(-2147483643);  // a system colour's value: stored as it is
  bar.SetForeColor(portable::Rgb(1, 2, 3));
  bar.SetBorderColor(0x7FFFFFFF);
  EXPECT_EQ(bar.BackColor(), -2147483643);
  EXPECT_EQ(bar.ForeColor(), portable::Rgb(1, 2, 3));
  EXPECT_EQ(bar.BorderColor(), 0x7FFFFFFF);
}

// No setter compares old and new values, so even writing back the current value repaints; a resize
// repaints as well.
TEST(CtlProgBarProperties, EveryAssignmentRepaintsEvenWithAnEqualValue) {
  const std::function<void(CtlProgBar&)> assignments[] = {
      [](CtlProgBar& b) { b.SetFont(b.Font()); },
      [](CtlProgBar& b) { b.SetBackColor(b.BackColor()); },
      [](CtlProgBar& b) { b.SetForeColor(b.ForeColor()); },
      [](CtlProgBar& b) { b.SetBorderColor(b.BorderColor()); },
      [](CtlProgBar& b) { b.SetBorderWidth(b.BorderWidth()); },
      [](CtlProgBar& b) { b.SetFloatValue(b.FloatValue()); },
      [](CtlProgBar& b) { b.SetFloatMaxValue(b.FloatMaxValue()); },
      [](CtlProgBar& b) { b.SetValue(b.Value()); },
      [](CtlProgBar& b) { b.SetMaxValue(b.MaxValue()); },
      [](CtlProgBar& b) { b.UserControl_Resize(); },
  };
  int index = 0;
  for (const auto& assign : assignments) {
    RecordingSurface surface(200, 20);
    CtlProgBar bar(surface);
    assign(bar);
    assign(bar);
    EXPECT_EQ(surface.Count("Refresh"), 2) << "assignment " << index;
    // Two full paints of 19 operations each, the Refresh included; any skipped or extra drawing
    // changes this count.
    EXPECT_EQ(surface.ops.size(), 38u) << "assignment " << index;
    ++index;
  }
}

// Getters only read; they neither paint nor refresh.
TEST(CtlProgBarProperties, ReadsNeverDraw) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  (void)bar.Font();
  (void)bar.BackColor();
  (void)bar.ForeColor();
  (void)bar.BorderColor();
  (void)bar.BorderWidth();
  (void)bar.Value();
  (void)bar.MaxValue();
  EXPECT_TRUE(surface.ops.empty());
}

TEST(CtlProgBarProgressTarget, CountsStepsAndStopsAtTheMaximum) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  // The bar is driven here only through its ProgressTarget interface, as a copy run would drive
  // it.
  portable::ProgressTarget& target = bar;
  bar.SetValue(700);
  target.Begin(3);  // the value first, so the smaller maximum takes effect
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.MaxValue(), 3);
  // Clearing the ops leaves only what the five steps draw.
  surface.ops.clear();
  // Five steps against a maximum of 3 leave Value at 3, because Value is clamped to the maximum.
  for (int step = 0; step < 5; ++step) target.AdvanceFiles(1);
  EXPECT_EQ(bar.Value(), 3);
  EXPECT_EQ(bar.MaxValue(), 3);
  EXPECT_EQ(surface.Count("Refresh"), 5);  // each step shown at once
  // The last paint fills the bar across the whole well: x 6 is border 5 plus 1, and x 193 is 200 -
  // 2 - 5.
  EXPECT_EQ(surface.ops[surface.ops.size() - 8], "Fill (6,6)-(193,13) black");  // full
}

// Once Value is 0, a maximum of 0 is raised to the minimum of 1.
TEST(CtlProgBarProgressTarget, ACountOfZeroGivesMaximumOne) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.SetValue(0);
  bar.SetMaxValue(0);
  EXPECT_EQ(bar.MaxValue(), 1);
  EXPECT_EQ(bar.Value(), 0);
}

// The whole-number Value rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. MaxValue saturates
// at the 32-bit limit 2147483647 for 1e12.
TEST(CtlProgBarProgressTarget, WholeNumbersRoundHalvesToEven) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.SetFloatValue(2.5);
  EXPECT_EQ(bar.Value(), 2);
  bar.SetFloatValue(3.5);
  EXPECT_EQ(bar.Value(), 4);
  bar.SetFloatMaxValue(1e12);
  EXPECT_EQ(bar.MaxValue(), 2147483647);
}

TEST(CtlProgBarProgressTarget, DrivenByACopyRun) {
  testing::TempFolder source;
  testing::TempFolder target;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) testing::WriteFile(source / name, name);
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  engine::CopyEngine engine;
  engine.RunCopy(source.path(), target.path(), {.progress = &bar});
  EXPECT_EQ(bar.Value(), 3);
  EXPECT_EQ(bar.MaxValue(), 3);
  // Value 0, MaxValue 3, then one repaint per file.
  EXPECT_EQ(surface.Count("Refresh"), 5);
  // The percentage text is centred: "% 100" is 5 characters at 6 pixels, 30 wide, so x = (200 -
  // 30) / 2 = 85.
  EXPECT_EQ(surface.ops[surface.ops.size() - 3], "Print '% 100' (85,4) black");
}

}  // namespace
}  // namespace velunar::controls
