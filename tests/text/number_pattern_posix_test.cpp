// The number routines under POSIX locales named by the environment.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "lib/text/number_format.h"
#include "lib/text/number_pattern.h"
#include "platform/locale.h"

namespace velunar::text {
namespace {

TEST(PosixLocaleTest, TheCLocale) {
  const platform::Locale& c = platform::NamedLocale("C");
  EXPECT_EQ(GetLocaleText(platform::kLocaleDecimalSeparator, c), ".");
  EXPECT_EQ(GetLocaleText(platform::kLocaleThousandSeparator, c), "");
  // "0;0" is the Windows form of no grouping, the same text GroupingText gives for an empty POSIX
  // grouping.
  EXPECT_EQ(GetLocaleText(platform::kLocaleGrouping, c), "0;0");
  EXPECT_EQ(GetLocaleText(platform::kLocaleFractionalDigits, c), "2");
  EXPECT_EQ(GetLocaleText(9999, c), "");
  // A locale that is not installed counts as "C".
  EXPECT_EQ(
      GetLocaleText(platform::kLocaleDecimalSeparator, platform::NamedLocale("xx_NOWHERE.UTF-8")),
      ".");
}

// LC_ALL is saved and put back, or unset if it was absent, so later tests see the original
// environment. The shared default format built from the user locale is cleared for the same
// reason.
TEST(PosixLocaleTest, TheUserLocaleFollowsTheEnvironment) {
  const char* saved = getenv("LC_ALL");
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(GetLocaleText(platform::kLocaleDecimalSeparator), ".");
  BuildDefaultNumberFormat();
  EXPECT_EQ(DefaultNumberFormat(), "0.00");
  DefaultNumberFormat().clear();
  if (saved) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace velunar::text
