/*
 * Checks how a RegistryValue, which holds nothing, a 64-bit integer, a double or a string, becomes
 * a 32-bit integer through ValueDword and text through ValueText. Any value that doesn't fit in 32
 * bits, or that doesn't convert, gives 0.
 */
#include "settings/registry_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace velunar::settings {
namespace {

struct DwordCase {
  RegistryValue value;
  std::int32_t expected;
};

class ValueDwordTest : public ::testing::TestWithParam<DwordCase> {};

TEST_P(ValueDwordTest, RoundsHalvesToEvenAndGivesZeroForWhatDoesNotConvert) {
  EXPECT_EQ(ValueDword(GetParam().value), GetParam().expected);
}

// Doubles round half to even: 2.5 gives 2, 3.5 gives 4 and -3.5 gives -4. 2147483647.5 rounds past
// INT32_MAX and gives 0. Strings may carry surrounding spaces, a sign, a fraction or an exponent,
// so "13.5" gives 14 and "1e3" gives 1000. "0x10", "inf", "+-1" and text with trailing letters
// give 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueDwordTest,
    ::testing::Values(
        DwordCase{std::monostate{}, 0}, DwordCase{std::int64_t{5}, 5},
        DwordCase{std::int64_t{-7}, -7}, DwordCase{std::int64_t{2147483647}, 2147483647},
        DwordCase{std::int64_t{2147483648}, 0}, DwordCase{std::int64_t{-2147483648LL}, INT32_MIN},
        DwordCase{std::int64_t{-2147483649LL}, 0}, DwordCase{0.5, 0}, DwordCase{1.5, 2},
        DwordCase{2.5, 2}, DwordCase{3.5, 4}, DwordCase{-2.5, -2}, DwordCase{-3.5, -4},
        DwordCase{2.4999, 2}, DwordCase{2.5001, 3}, DwordCase{2147483647.4, 2147483647},
        DwordCase{2147483647.5, 0}, DwordCase{-2147483648.5, INT32_MIN},
        DwordCase{std::numeric_limits<double>::quiet_NaN(), 0},
        DwordCase{std::numeric_limits<double>::infinity(), 0}, DwordCase{std::string("12"), 12},
        DwordCase{std::string("  -12  "), -12}, DwordCase{std::string("+12"), 12},
        DwordCase{std::string("12.5"), 12}, DwordCase{std::string("13.5"), 14},
        DwordCase{std::string("1e3"), 1000}, DwordCase{std::string("305419896"), 305419896},
        DwordCase{std::string(""), 0}, DwordCase{std::string("abc"), 0},
        DwordCase{std::string("12abc"), 0}, DwordCase{std::string("+-1"), 0},
        DwordCase{std::string("inf"), 0}, DwordCase{std::string("0x10"), 0},
        DwordCase{std::string("3000000000"), 0}));

// Doubles come out without extra digits, so 0.1 is "0.1", and strings come out unchanged.
TEST(ValueTextTest, GivesNumbersInDecimalAndTextsAsThey) {
  EXPECT_EQ(ValueText(std::monostate{}), "");
  EXPECT_EQ(ValueText(std::int64_t{-42}), "-42");
  EXPECT_EQ(ValueText(2.5), "2.5");
  EXPECT_EQ(ValueText(0.1), "0.1");
  EXPECT_EQ(ValueText(std::string("/home/ayşe")), "/home/ayşe");
}

}  // namespace
}  // namespace velunar::settings
