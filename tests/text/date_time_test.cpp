/*
 * Tests ParseDate and NormalizeTime, which read loosely written day-month-year dates and times, or
 * date-time values, against a clock passed in as a function. Passing FixedNow pins "today", so
 * missing parts and "*" have fixed expected results. The last test alone uses the default system
 * clock and checks only the HH:MM:SS shape.
 */
#include "lib/text/date_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace velunar::text {
namespace {

// Today is 15 July 2024, 09:08:07.
platform::LocalTime FixedNow() {
  return {2024, 7, 15, 9, 8, 7};
}

// The expected date is built by MakeDateTime from year, month and day only, so the date-time input
// case shows that the time of day is dropped.
struct DateCase {
  Value input;
  int year;
  int month;
  int day;
};

class ParseDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ParseDateTest, ReadsDayMonthYear) {
  const DateCase& c = GetParam();
  EXPECT_EQ(ParseDate(c.input, FixedNow), Value(MakeDateTime(c.year, c.month, c.day)));
}

INSTANTIATE_TEST_SUITE_P(
    Separators, ParseDateTest,
    ::testing::Values(DateCase{"25.12.2005", 2005, 12, 25}, DateCase{"25/12/2005", 2005, 12, 25},
                      DateCase{"25-12-2005", 2005, 12, 25}, DateCase{"25,12,2005", 2005, 12, 25},
                      DateCase{"25 12 2005", 2005, 12, 25}, DateCase{"25..12..2005", 2005, 12, 25},
                      DateCase{" 25 / 12 / 2005. ", 2005, 12, 25},
                      DateCase{"25122005", 2005, 12, 25}, DateCase{"25.12.05", 2005, 12, 25},
                      DateCase{"251205", 2005, 12, 25},
                      DateCase{Value(MakeDateTime(2005, 12, 25, 14, 30)), 2005, 12, 25}));

// Out-of-range parts clamp or roll over. Day 45 and month 13 clamp to 31 December. 31 April rolls
// to 1 May, and 31 February 2005 rolls to 3 March, three days past the 28th. Two-digit years 49
// and below go to 20xx, and 50 to 99 go to 19xx. A three-digit year or one below 1900 gives
// today's year. A missing year reads as 2000 and a missing month as today's.
INSTANTIATE_TEST_SUITE_P(
    MissingAndOutOfRange, ParseDateTest,
    ::testing::Values(DateCase{"25.12", 2000, 12, 25}, DateCase{"25", 2000, 7, 25},
                      DateCase{"0.0.2005", 2005, 7, 15}, DateCase{"45.13.2005", 2005, 12, 31},
                      DateCase{"31.04.2005", 2005, 5, 1}, DateCase{"31.02.2005", 2005, 3, 3},
                      DateCase{"1.1.49", 2049, 1, 1}, DateCase{"1.1.50", 1950, 1, 1},
                      DateCase{"1.1.99", 1999, 1, 1}, DateCase{"1.1.150", 2024, 1, 1},
                      DateCase{"1.1.1899", 2024, 1, 1}, DateCase{"1.1.1900", 1900, 1, 1},
                      // Always day first: a year written first is read as a day.
                      DateCase{"2005-12-25", 2025, 12, 20}, DateCase{"*", 2024, 7, 15},
                      DateCase{" * ", 2024, 7, 15}, DateCase{"x.y.z", 2000, 7, 15},
                      DateCase{"25.12.2005.99", 2005, 12, 25}));

TEST(ParseDateTest, GivesTheEmptyValueForNothing) {
  // When there is nothing to read, the result is the empty value rather than today's date. Only
  // the Array, a kind with no text, throws.
  EXPECT_TRUE(ParseDate(Value(""), FixedNow).IsEmpty());
  EXPECT_TRUE(ParseDate(Value("    "), FixedNow).IsEmpty());
  EXPECT_TRUE(ParseDate(Value(), FixedNow).IsEmpty());
  EXPECT_TRUE(ParseDate(Value(Null{}), FixedNow).IsEmpty());
  EXPECT_THROW(ParseDate(Value(Array{}), FixedNow), std::invalid_argument);
}

struct TimeCase {
  Value input;
  const char* expected;
};

class NormalizeTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(NormalizeTimeTest, WritesHoursMinutesSeconds) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(NormalizeTime(c.input, FixedNow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTimeTest,
    ::testing::Values(TimeCase{"14:30", "14:30:00"}, TimeCase{"14.30.15", "14:30:15"},
                      TimeCase{"1430", "14:30:00"}, TimeCase{"143015", "14:30:15"},
                      TimeCase{"9:5", "09:05:00"}, TimeCase{"7", "07:00:00"},
                      TimeCase{"25:70:70", "23:59:59"}, TimeCase{"14-30/15", "14:30:15"},
                      TimeCase{"14 : 30", "14:00:30"}, TimeCase{":14:30:", "14:30:00"},
                      TimeCase{"14, 30", "14:30:00"}, TimeCase{Value(0.5), "00:05:00"},
                      TimeCase{Value(MakeDateTime(2005, 12, 25, 8, 4, 3)), "08:04:03"},
                      TimeCase{Value(MakeDateTime(2005, 12, 25)), "00:00:00"},
                      TimeCase{"*", "09:08:07"}, TimeCase{"", ""}, TimeCase{"   ", ""},
                      TimeCase{Value(), ""}, TimeCase{"ab:cd", "00:00:00"}));

TEST(NormalizeTimeTest, NullAndValuesWithoutTextFail) {
  // Unlike ParseDate, NormalizeTime throws for Null as well as for an Array.
  EXPECT_THROW(NormalizeTime(Value(Null{}), FixedNow), std::invalid_argument);
  EXPECT_THROW(NormalizeTime(Value(Array{"14:30"}), FixedNow), std::invalid_argument);
}

TEST(NormalizeTimeTest, TheSystemClockGivesATimeText) {
  // Only the shape is checked, since the system clock's time cannot be known in advance.
  const std::string now = NormalizeTime(Value("*"));
  ASSERT_EQ(now.size(), 8u);
  EXPECT_EQ(now[2], ':');
  EXPECT_EQ(now[5], ':');
}

}  // namespace
}  // namespace velunar::text
