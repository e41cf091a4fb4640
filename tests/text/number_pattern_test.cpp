/*
 * Checks pattern-based number formatting and reading under fixed Turkish and English locales,
 * which swap the roles of "." and ",". Patterns always use "," for grouping and "." for the point,
 * and the locale decides the characters that are written or read. BuildDefaultNumberFormat fills a
 * shared default pattern read through DefaultNumberFormat, and RoundToFormat falls back on it when
 * given an empty pattern, so the fixtures clear it in TearDown to keep tests independent.
 * GroupingText turns POSIX grouping bytes into the Windows "3;0" form that the locale settings
 * use.
 */
#include "lib/text/number_pattern.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "lib/text/number_format.h"
#include "portable/digit_grouping.h"
#include "tests/text/test_locales.h"

namespace velunar::text {
namespace {

// One number and pattern, with the text expected under each of the two locales.
struct FormatCase {
  double number;
  const char* pattern;
  const char* turkish;
  const char* english;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesWithTheLocalesSeparators) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.number, c.pattern, TurkishLocale()), c.turkish);
  EXPECT_EQ(FormatNumber(c.number, c.pattern, EnglishLocale()), c.english);
}

// Some worked cases. 99.995 under "0.00" carries into a new digit as 100.00. -0.001 rounds to zero
// and loses its sign. "0.0#" adds its optional digit only when it is not zero, and "#.##" writes
// 0.5 with no leading zero. Literal text such as " TL" is copied, and 1e20 is written in full
// under a pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    ::testing::Values(
        FormatCase{1234.567, "#,0.00", "1.234,57", "1,234.57"},
        FormatCase{1234567, "#,##0", "1.234.567", "1,234,567"},
        FormatCase{-1234567.5, "#,0", "-1.234.568", "-1,234,568"},
        FormatCase{999, "#,0", "999", "999"}, FormatCase{1234567, "0", "1234567", "1234567"},
        // Halves go away from zero, judged on the decimal digits.
        FormatCase{2.675, "0.00", "2,68", "2.68"}, FormatCase{0.5, "0", "1", "1"},
        FormatCase{2.5, "0", "3", "3"}, FormatCase{-2.5, "0", "-3", "-3"},
        FormatCase{2.4999, "0", "2", "2"}, FormatCase{99.995, "0.00", "100,00", "100.00"},
        FormatCase{-0.001, "0.00", "0,00", "0.00"}, FormatCase{12, "000", "012", "012"},
        FormatCase{3.14159, "0.0#", "3,14", "3.14"}, FormatCase{3.1, "0.0#", "3,1", "3.1"},
        FormatCase{3, "0.0#", "3,0", "3.0"}, FormatCase{5, "#.##", "5", "5"},
        FormatCase{0.5, "#.##", ",5", ".5"}, FormatCase{5, "0.00 TL", "5,00 TL", "5.00 TL"},
        FormatCase{1e20, "#,0", "100.000.000.000.000.000.000", "100,000,000,000,000,000,000"},
        // The empty pattern is the general number formatting.
        FormatCase{1234.5, "", "1234,5", "1234.5"}, FormatCase{1e15, "", "1E+15", "1E+15"}));

TEST(FormatNumberTest, WritesTheShortestDigitsOfLargeAndSmallNumbers) {
  // The nearest binary values of 1e23 and 1e300 have other digits after
  // their first ones; the number written is the one that was meant.
  EXPECT_EQ(FormatNumber(1e23, "0", EnglishLocale()), "1" + std::string(23, '0'));
  EXPECT_EQ(FormatNumber(1e300, "0", EnglishLocale()), "1" + std::string(300, '0'));
  EXPECT_EQ(FormatNumber(-1.5e25, "#,0", TurkishLocale()), "-15.000.000.000.000.000.000.000.000");
  // Under a pattern even very small numbers keep the fixed form, with no exponent.
  EXPECT_EQ(FormatNumber(1e-7, "0.000000000", EnglishLocale()), "0.000000100");
  EXPECT_EQ(FormatNumber(1.25e-5, "0.00000##", EnglishLocale()), "0.0000125");
  // Seventeen significant digits are written because they are the fewest that read back as the
  // same double.
  EXPECT_EQ(FormatNumber(0.1 + 0.2, "0.#################", EnglishLocale()), "0.30000000000000004");
  EXPECT_EQ(FormatNumber(0, "0.0", EnglishLocale()), "0.0");
  // The general formatting writes the exponent form where the exponent is
  // below -4 or the number has more than 15 digits before the point.
  EXPECT_EQ(FormatNumber(1e-5, "", EnglishLocale()), "1E-05");
  // 0.0001 has exponent −4, which is not below −4, so it stays in fixed form.
  EXPECT_EQ(FormatNumber(0.0001, "", TurkishLocale()), "0,0001");
  // Fifteen digits before the point stay plain, whereas 1e15 in the cases above has sixteen and
  // takes the exponent form.
  EXPECT_EQ(FormatNumber(123456789012345, "", EnglishLocale()), "123456789012345");
  EXPECT_EQ(FormatNumber(1e300, "", EnglishLocale()), "1E+300");
}

// Only the Turkish reading is checked, and nullopt means the text is not a number.
struct ReadCase {
  const char* text;
  std::optional<double> turkish;
};

class ReadLocaleNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLocaleNumberTest, ReadsUnderTheLocalesSeparators) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(ReadLocaleNumber(c.text, TurkishLocale()), c.turkish);
}

// Spaces around the number and an exponent are accepted. Trailing letters, the empty text and a
// lone separator are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLocaleNumberTest,
    ::testing::Values(ReadCase{"1.234,57", 1234.57}, ReadCase{" -12,5 ", -12.5},
                      ReadCase{"1234", 1234.0}, ReadCase{"1E+15", 1e15},
                      ReadCase{"12.5", 125.0},  // "." is the thousands separator here
                      ReadCase{"5 TL", std::nullopt}, ReadCase{"", std::nullopt},
                      ReadCase{",", std::nullopt}, ReadCase{"abc", std::nullopt}));

struct DefaultFormatCase {
  const char* digits;
  const char* grouping;
  const char* expected;
};

class BuildDefaultNumberFormatTest : public ::testing::TestWithParam<DefaultFormatCase> {
 protected:
  // Clearing the shared default matters because RoundToFormat with an empty pattern behaves
  // differently once a default has been built.
  void TearDown() override { DefaultNumberFormat().clear(); }
};

TEST_P(BuildDefaultNumberFormatTest, FollowsDigitsAndGrouping) {
  const DefaultFormatCase& c = GetParam();
  // The fixed locale holds only these two settings, so the results depend on nothing else.
  const testing::FixedLocale locale(
      {{platform::kLocaleFractionalDigits, c.digits}, {platform::kLocaleGrouping, c.grouping}});
  BuildDefaultNumberFormat(locale);
  EXPECT_EQ(DefaultNumberFormat(), c.expected);
}

// Fractional digits give the count of zeros after the point, and zero digits still leave the
// point, as in "#,0.". Any grouping other than "0;0", including "3;2;0", just adds "#," in front.
INSTANTIATE_TEST_SUITE_P(Cases, BuildDefaultNumberFormatTest,
                         ::testing::Values(DefaultFormatCase{"2", "3;0", "#,0.00"},
                                           DefaultFormatCase{"2", "0;0", "0.00"},
                                           DefaultFormatCase{"0", "3;0", "#,0."},
                                           DefaultFormatCase{"3", "3;2;0", "#,0.000"},
                                           // No grouping text reads as no grouping.
                                           DefaultFormatCase{"", "", "0."},
                                           // Windows allows at most 9 digits.
                                           DefaultFormatCase{"12", "3", "#,0.000000000"}));

class RoundToFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { DefaultNumberFormat().clear(); }
};

TEST_F(RoundToFormatTest, RoundsThroughThePattern) {
  const platform::Locale* locales[] = {&TurkishLocale(), &EnglishLocale()};
  for (const platform::Locale* locale : locales) {
    std::string pattern = "#,0.00";
    EXPECT_DOUBLE_EQ(RoundToFormat(1234.567, pattern, *locale), 1234.57);
    EXPECT_DOUBLE_EQ(RoundToFormat(-2.345, pattern, *locale), -2.35);
    EXPECT_DOUBLE_EQ(RoundToFormat(1234567.891, pattern, *locale), 1234567.89);
    pattern = "0";
    EXPECT_DOUBLE_EQ(RoundToFormat(2.5, pattern, *locale), 3);
    // A pattern that is not empty is left as the caller passed it.
    EXPECT_EQ(pattern, "0");
  }
}

TEST_F(RoundToFormatTest, AnEmptyPatternTakesTheDefault) {
  std::string pattern;
  // With no default built yet, an empty pattern returns the number unrounded and leaves the
  // pattern empty. Once the default is built, it is both used and written into the caller's
  // pattern.
  EXPECT_DOUBLE_EQ(RoundToFormat(1234.567, pattern, TurkishLocale()), 1234.567);
  EXPECT_EQ(pattern, "");
  BuildDefaultNumberFormat(TurkishLocale());
  EXPECT_DOUBLE_EQ(RoundToFormat(1234.567, pattern, TurkishLocale()), 1234.57);
  EXPECT_EQ(pattern, "#,0.00");
}

TEST_F(RoundToFormatTest, APatternWithLettersFails) {
  // Unlike FormatNumber, which copies " TL", RoundToFormat refuses a pattern with letters.
  std::string pattern = "0.00 TL";
  EXPECT_THROW(RoundToFormat(5, pattern, TurkishLocale()), std::invalid_argument);
}

TEST(GetLocaleTextTest, GivesTheSettingOrTheEmptyText) {
  EXPECT_EQ(GetLocaleText(platform::kLocaleDecimalSeparator, TurkishLocale()), ",");
  EXPECT_EQ(GetLocaleText(platform::kLocaleGrouping, TurkishLocale()), "3;0");
  // 9999 names no known setting, so the empty text comes back.
  EXPECT_EQ(GetLocaleText(9999, TurkishLocale()), "");
}

// CHAR_MAX ends the grouping: 127 where char is signed, 255 where it is not.
constexpr char kNoMore = static_cast<char>(CHAR_MAX);

// A POSIX grouping byte string and the Windows text expected for it.
struct GroupingCase {
  std::string posix;
  const char* windows;
};

class GroupingTextTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(GroupingTextTest, WritesWindowsForm) {
  EXPECT_EQ(portable::GroupingText(GetParam().posix), GetParam().windows);
}

// "\3" repeats groups of three and gives "3;0", and "\3\3" gives the same because the last size
// repeats. A CHAR_MAX end byte drops the ";0": {3, CHAR_MAX} gives "3", meaning one group of three
// and no more.
INSTANTIATE_TEST_SUITE_P(Cases, GroupingTextTest,
                         ::testing::Values(GroupingCase{"", "0;0"}, GroupingCase{"\3", "3;0"},
                                           GroupingCase{"\3\3", "3;0"},
                                           GroupingCase{"\3\2", "3;2;0"},
                                           GroupingCase{{'\3', kNoMore}, "3"},
                                           GroupingCase{{'\3', '\2', kNoMore}, "3;2"}));

}  // namespace
}  // namespace velunar::text
