#include "ui/rules/paced_progress.h"

#include <gtest/gtest.h>

#include "tests/support/recording_targets.h"

namespace velunar::ui {
namespace {

using namespace std::chrono_literals;

// Within the interval, values inside the range wait; the ends and a flush
// pass on at once, and Value always reads what was assigned.
TEST(PacedProgressTest, KeepsValuesInsideTheRangeUntilTheIntervalOrAFlush) {
  testing::RecordingProgress bar;
  PacedProgress paced(bar, 1h);
  paced.SetValue(0);  // an end: at once
  paced.SetMaxValue(100);
  paced.SetValue(1);  // inside the range, within the interval: kept
  paced.SetValue(2);
  paced.SetValue(3);
  EXPECT_EQ(paced.Value(), 3);
  EXPECT_EQ(bar.value, 0);
  paced.Flush();
  paced.Flush();  // nothing more to pass on
  paced.SetValue(4);
  paced.SetMaxValue(50);  // a new range passes the kept value first
  paced.SetValue(120);    // beyond the end: the bar's own clamping decides
  EXPECT_EQ(bar.events, (std::vector<std::string>{"Value=0", "Max=100", "Value=3", "Value=4",
                                                  "Max=50", "Value=120"}));
  EXPECT_EQ(paced.Value(), 120);
}

TEST(PacedProgressTest, NoIntervalPassesEveryValueOn) {
  testing::RecordingProgress bar;
  bar.max = 10;
  PacedProgress paced(bar, 0ms);
  for (int value = 1; value <= 3; ++value) paced.SetValue(value);
  EXPECT_EQ(bar.events, (std::vector<std::string>{"Value=1", "Value=2", "Value=3"}));
}

}  // namespace
}  // namespace velunar::ui
