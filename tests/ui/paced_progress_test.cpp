#include "ui/rules/paced_progress.h"

#include <gtest/gtest.h>

#include "tests/controls/recording_surface.h"

namespace velunar::ui {
namespace {

using namespace std::chrono_literals;

class PacedProgressTest : public ::testing::Test {
 protected:
  SteadyClock Clock() {
    return [this] { return now; };
  }
  testing::RecordingSurface surface{531, 24};
  controls::CtlProgBar bar{surface};
  std::chrono::steady_clock::time_point now{};
};

// Within the interval the count waits; the interval, a flush, the count's
// start and its end pass it on at once.
TEST_F(PacedProgressTest, KeepsTheCountUntilTheIntervalAFlushOrTheEnd) {
  bar.SetValue(600);
  PacedProgress paced(bar, 8ms, Clock());
  paced.Begin(5);
  EXPECT_EQ(bar.Value(), 0) << "the start shows at once";
  EXPECT_EQ(bar.MaxValue(), 5);
  paced.AdvanceFiles(1);
  paced.AdvanceFiles(1);
  EXPECT_EQ(bar.Value(), 0) << "within the interval: kept";
  now += 8ms;
  paced.AdvanceFiles(1);
  EXPECT_EQ(bar.Value(), 3) << "the interval passed";
  paced.AdvanceFiles(1);
  EXPECT_EQ(bar.Value(), 3);
  paced.Flush();
  EXPECT_EQ(bar.Value(), 4);
  const std::size_t painted = surface.ops.size();
  paced.Flush();
  EXPECT_EQ(surface.ops.size(), painted) << "nothing kept, nothing drawn";
  paced.AdvanceFiles(1);
  EXPECT_EQ(bar.Value(), 5) << "the end shows at once";

  // A folder whose files could not be tried passes them all at once.
  paced.Begin(10);
  paced.AdvanceFiles(7);
  paced.Flush();
  EXPECT_EQ(bar.Value(), 7);
}

TEST_F(PacedProgressTest, NoIntervalPassesEveryFileOn) {
  PacedProgress paced(bar, 0ms, Clock());
  paced.Begin(10);
  for (int file = 1; file <= 3; ++file) {
    paced.AdvanceFiles(1);
    EXPECT_EQ(bar.Value(), file);
  }
}

}  // namespace
}  // namespace velunar::ui
