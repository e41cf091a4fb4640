// The main window's stored bar entries: lower-case names that the bar finds
// all the same, and the values it shows with them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ctl_prog_bar.h"
#include "tests/controls/recording_surface.h"
#include "ui/rules/main_window_pbar.h"

namespace velunar::ui {
namespace {

using controls::CtlProgBar;
using controls::StdFont;
using testing::RecordingSurface;

TEST(MainWindowPBar, EntriesAreFoundDespiteTheirLowerCaseNames) {
  const controls::PropertyBag bag = MainWindowPBarProperties();
  std::vector<std::string> names;
  for (const auto& entry : bag.Entries()) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"font", "backcolor", "forecolor", "bordercolor",
                                             "borderwidth", "maxvalue", "value"}));
  RecordingSurface surface(531, 24);
  CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(bag, controls::MakeFont({.name = "Tahoma", .size = 8.25}));
  EXPECT_EQ(*bar.Font(), (StdFont{.name = "MS Sans Serif", .size = 8.25, .charset = 162}));
  EXPECT_EQ(bar.BackColor(), 8388608);
  EXPECT_EQ(bar.ForeColor(), 32768);
  EXPECT_EQ(bar.BorderColor(), 14737632);
  EXPECT_EQ(bar.BorderWidth(), 0);
  EXPECT_EQ(bar.FloatMaxValue(), 1000);
  EXPECT_EQ(bar.FloatValue(), 600);
}

}  // namespace
}  // namespace velunar::ui
