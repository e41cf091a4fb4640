// Saving and loading the control's properties through the host's store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ctl_prog_bar.h"
#include "tests/controls/recording_surface.h"

namespace velunar::controls {
namespace {

using testing::RecordingSurface;

// The function-local static makes every call return the same FontRef, so tests can check that a
// control holds the host's own font object.
const FontRef& HostFont() {
  static const FontRef font = MakeFont({.name = "Tahoma", .size = 8.25, .charset = 162});
  return font;
}

// The entries come back in stored order, so comparing the names also checks the order they were
// written in.
std::vector<std::string> Names(const PropertyBag& bag) {
  std::vector<std::string> names;
  for (const auto& entry : bag.Entries()) names.push_back(entry.first);
  return names;
}

TEST(CtlProgBarPersistence, SavingWritesAllSevenEntriesInOrderEvenAtDefaults) {
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.UserControl_InitProperties(HostFont());
  // Clearing the log after set-up means the empty check below shows that writing properties draws
  // nothing.
  surface.ops.clear();
  PropertyBag bag;
  bar.UserControl_WriteProperties(bag);
  EXPECT_TRUE(surface.ops.empty());
  EXPECT_EQ(Names(bag), (std::vector<std::string>{"Font", "BackColor", "ForeColor", "BorderColor",
                                                  "BorderWidth", "MaxValue", "Value"}));
  // The font is stored as a StdFont value, compared by content with the host font.
  EXPECT_EQ(std::get<StdFont>(*bag.Find("Font")), *HostFont());
  EXPECT_EQ(std::get<std::int32_t>(*bag.Find("BackColor")), 10181120);
  EXPECT_EQ(std::get<std::int32_t>(*bag.Find("ForeColor")), 0);
  EXPECT_EQ(std::get<std::int32_t>(*bag.Find("BorderColor")), 13470770);
  EXPECT_EQ(std::get<std::int32_t>(*bag.Find("BorderWidth")), 5);
  EXPECT_EQ(std::get<double>(*bag.Find("MaxValue")), 1000.0);
  EXPECT_EQ(std::get<double>(*bag.Find("Value")), 500.0);
}

TEST(CtlProgBarPersistence, LoadingWhatWasSavedRestoresTheSameValues) {
  RecordingSurface first_surface(300, 30);
  CtlProgBar first(first_surface);
  first.SetFont(MakeFont({.name = "Verdana", .size = 9.75, .bold = true, .charset = 162}));
  first.SetBackColor(portable::Rgb(1, 2, 3));
  first.SetForeColor(portable::Rgb(4, 5, 6));
  first.SetBorderColor(portable::Rgb(7, 8, 9));
  first.SetBorderWidth(3);
  first.SetFloatValue(12.25);  // first, so that the maximum may fall below 500
  first.SetFloatMaxValue(77.5);
  PropertyBag bag;
  first.UserControl_WriteProperties(bag);

  RecordingSurface second_surface(300, 30);
  CtlProgBar second(second_surface);
  // The second control reads everything back from the bag that the first control wrote.
  second.UserControl_ReadProperties(bag, HostFont());
  EXPECT_EQ(*second.Font(), *first.Font());
  EXPECT_NE(second.Font(), first.Font());  // a font object of its own
  EXPECT_EQ(second.BackColor(), portable::Rgb(1, 2, 3));
  EXPECT_EQ(second.ForeColor(), portable::Rgb(4, 5, 6));
  EXPECT_EQ(second.BorderColor(), portable::Rgb(7, 8, 9));
  EXPECT_EQ(second.BorderWidth(), 3);
  EXPECT_EQ(second.FloatMaxValue(), 77.5);
  EXPECT_EQ(second.FloatValue(), 12.25);
  // Six repaints, and the last one shows the final state.
  EXPECT_EQ(second_surface.Count("Refresh"), 6);
  first_surface.ops.clear();
  first.UserControl_Resize();
  // A full repaint is 19 operations. The last 19 recorded must match a fresh repaint of the first
  // control, so the final state drawn is the same.
  const std::vector<std::string> last(second_surface.ops.end() - 19, second_surface.ops.end());
  EXPECT_EQ(last, first_surface.ops);
}

TEST(CtlProgBarPersistence, MissingEntriesKeepTheCurrentValuesAndTheHostFont) {
  PropertyBag bag;
  // The name is written in capitals to show that reading ignores case. Every other entry is
  // missing and keeps its default.
  bag.WriteProperty("FORECOLOR", portable::Rgb(0, 128, 0));
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(bag, HostFont());
  // With no Font entry, the bar holds the host's font object itself, not a copy.
  EXPECT_EQ(bar.Font(), HostFont());
  EXPECT_EQ(bar.ForeColor(), portable::Rgb(0, 128, 0));
  EXPECT_EQ(bar.BackColor(), 10181120);
  EXPECT_EQ(bar.BorderColor(), 13470770);
  EXPECT_EQ(bar.BorderWidth(), 5);
  EXPECT_EQ(bar.FloatMaxValue(), 1000);
  EXPECT_EQ(bar.FloatValue(), 500);
}

TEST(CtlProgBarPersistence, LoadedValueIsStoredStraightAndTheMaximumFollowsIt) {
  struct Case {
    double value, max;
    double expected_value, expected_max;
  };
  // Value is kept as stored. A maximum below the value rises to it: 1500 over 1000 gives 1500, and
  // 600 over 0 gives 600. A negative value leaves the maximum alone, and 0 over 0 gives a maximum
  // of 1.
  for (const Case& c : {Case{1500, 1000, 1500, 1500}, Case{600, 0, 600, 600},
                        Case{-20, 1000, -20, 1000}, Case{0, 0, 0, 1}}) {
    PropertyBag bag;
    bag.WriteProperty("Value", c.value);
    bag.WriteProperty("MaxValue", c.max);
    RecordingSurface surface(200, 20);
    CtlProgBar bar(surface);
    bar.UserControl_ReadProperties(bag, HostFont());
    EXPECT_EQ(bar.FloatValue(), c.expected_value) << c.value << " of " << c.max;
    EXPECT_EQ(bar.FloatMaxValue(), c.expected_max) << c.value << " of " << c.max;
  }
}

TEST(CtlProgBarPersistence, NegativeLoadedValueShowsAnEmptyBar) {
  PropertyBag bag;
  bag.WriteProperty("Value", -20.0);
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(bag, HostFont());
  const auto& ops = surface.ops;
  // A repaint ends with the bar fill, four lines, two prints and Refresh. So size minus 8 is the
  // bar fill and size minus 3 is the shadow print: -20 of 1000 is -2 percent, drawn as a
  // one-column bar.
  EXPECT_EQ(ops[ops.size() - 8], "Fill (6,6)-(6,13) black");
  EXPECT_EQ(ops[ops.size() - 3], "Print '% -2' (88,4) black");
}

TEST(CtlProgBarPersistence, LoadedBorderWidthIsNeverNegative) {
  PropertyBag bag;
  // A stored -4 is read back as 0.
  bag.WriteProperty("BorderWidth", std::int32_t{-4});
  RecordingSurface surface(200, 20);
  CtlProgBar bar(surface);
  bar.UserControl_ReadProperties(bag, HostFont());
  EXPECT_EQ(bar.BorderWidth(), 0);
}

TEST(PropertyBag, NamesMatchWithoutRegardToCase) {
  PropertyBag bag;
  bag.WriteProperty("MaxValue", 10.0);
  // The second write keeps the first spelling and position, so two entries remain.
  bag.WriteProperty("maxvalue", 20.0);  // replaces the entry in its place
  bag.WriteProperty("BorderWidth", std::int32_t{2});
  ASSERT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(bag.Entries()[0].first, "MaxValue");
  EXPECT_EQ(bag.ReadDouble("MAXVALUE", 0), 20.0);
  EXPECT_EQ(bag.ReadInt32("borderWIDTH", 0), 2);
  // A name missing one letter matches nothing and returns the default 9.
  EXPECT_EQ(bag.ReadInt32("BorderWidt", 9), 9);
  // Letters compare by ASCII only: a dotless or dotted Turkish i is another letter.
  bag.WriteProperty("\xC4\xB1ndex", std::int32_t{1});  // "ındex"
  // No entry matches, so the default 7 comes back.
  EXPECT_EQ(bag.ReadInt32("INDEX", 7), 7);
}

TEST(PropertyBag, NumbersConvertAndOtherTypesCountAsMissing) {
  PropertyBag bag;
  bag.WriteProperty("half", 2.5);
  bag.WriteProperty("big", 3e9);
  bag.WriteProperty("whole", std::int32_t{42});
  bag.WriteProperty("font", StdFont{.name = "Arial"});
  // The stored 2.5 reads back as 2. The 3e9, beyond int32, falls back to the default.
  EXPECT_EQ(bag.ReadInt32("half", -1), 2);
  EXPECT_EQ(bag.ReadInt32("big", -1), -1);
  EXPECT_EQ(bag.ReadDouble("whole", -1), 42.0);
  EXPECT_EQ(bag.ReadInt32("font", -1), -1);
  EXPECT_EQ(bag.ReadDouble("font", -1), -1);
  const FontRef fallback = MakeFont({});
  // An int entry read as a font returns the fallback object itself.
  EXPECT_EQ(bag.ReadFont("whole", fallback), fallback);
  EXPECT_EQ(bag.ReadFont("FONT", fallback)->name, "Arial");
}

}  // namespace
}  // namespace velunar::controls
