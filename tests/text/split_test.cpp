#include "lib/text/split.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velunar::text {
namespace {

using Texts = std::vector<std::string>;

Texts AsTexts(const Value& value) {
  Texts texts;
  for (const Value& item : value.Items()) texts.push_back(item.Text());
  return texts;
}

struct ReplaceCase {
  const char* text;
  const char* find;
  const char* replacement;
  bool skip;
  const char* expected;
};

class ReplaceTextTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextTest, ReplacesEveryOccurrence) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.skip), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTextTest,
    ::testing::Values(
        ReplaceCase{"1,2,3", ",", ".", true, "1.2.3"}, ReplaceCase{"abc", "x", "y", true, "abc"},
        ReplaceCase{"a...b.....c", "..", ".", false, "a.b.c"},
        ReplaceCase{"a...b.....c", "..", ".", true, "a..b...c"},
        ReplaceCase{"Şiş şiş", "ş", "s", true, "Şis sis"},
        // A replacement that holds the text to find is replaced only once.
        ReplaceCase{"aXa", "a", "aa", true, "aaXaa"}, ReplaceCase{"abc", "", "x", true, "abc"},
        ReplaceCase{"", "a", "b", false, ""}, ReplaceCase{"ABab", "a", "x", true, "ABxb"}));

TEST(ReplaceTextTest, RefusesAReplacementThatWouldNeverEnd) {
  EXPECT_THROW(ReplaceText("a", "a", "aa", false), std::invalid_argument);
}

struct SplitTrimmedCase {
  const char* text;
  const char* separator;
  std::int32_t trim_mode;
  Texts expected;
  std::int32_t count;
};

class SplitTrimmedTest : public ::testing::TestWithParam<SplitTrimmedCase> {};

TEST_P(SplitTrimmedTest, FillsTheCallersArray) {
  const SplitTrimmedCase& c = GetParam();
  Texts pieces{"old", "contents", "go"};
  std::int32_t count = -1;
  SplitTrimmed(c.text, pieces, c.separator, c.trim_mode, count);
  EXPECT_EQ(pieces, c.expected);
  EXPECT_EQ(count, c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTrimmedTest,
    ::testing::Values(SplitTrimmedCase{"", ";", 3, {""}, 1},
                      SplitTrimmedCase{"3;0", ";", 3, {"3", "0"}, 2},
                      SplitTrimmedCase{" a ; b ;", ";", 3, {"a", "b"}, 2},
                      SplitTrimmedCase{";a", ";", 3, {"", "a"}, 2},
                      SplitTrimmedCase{"a;;b", ";", 3, {"a", "", "b"}, 3},
                      SplitTrimmedCase{"x; a ;y", ";", 1, {"x", "a ", "y"}, 3},
                      SplitTrimmedCase{"x; a ;y", ";", 2, {"x", " a", "y"}, 3},
                      SplitTrimmedCase{"x; a ;y", ";", 0, {"x", " a ", "y"}, 3},
                      // Tabs are not trimmed.
                      SplitTrimmedCase{"\ta\t;b", ";", 3, {"\ta\t", "b"}, 2},
                      // A separator of two bytes that is one character.
                      SplitTrimmedCase{"elmaşarmut", "ş", 3, {"elma", "armut"}, 2},
                      SplitTrimmedCase{"a;;b", ";;", 3, {""}, 0},
                      SplitTrimmedCase{"a;b", "", 3, {""}, 0}));

struct SplitTextCase {
  const char* text;
  Value separator;
  std::int32_t limit;
  std::int32_t compare;
  Texts expected;
};

class SplitTextTest : public ::testing::TestWithParam<SplitTextCase> {};

TEST_P(SplitTextTest, GivesANewArray) {
  const SplitTextCase& c = GetParam();
  EXPECT_EQ(AsTexts(SplitText(c.text, c.separator, c.limit, c.compare)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(SplitTextCase{"a b c", Value(), -1, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"a b c", Value(""), -1, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"a b c", Value(), 2, 0, {"a", "b c "}},
                      SplitTextCase{"a b c", Value(), 3, 0, {"a", "b", "c "}},
                      // Limits below 2 or above k + 1 change nothing.
                      SplitTextCase{"a b c", Value(), 1, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"a b c", Value(), 4, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"", Value(), -1, 0, {"", ""}},
                      SplitTextCase{"abc", Value(","), -1, 0, {"abc", ""}},
                      SplitTextCase{"a,,b", Value(","), -1, 0, {"a", "", "b", ""}},
                      SplitTextCase{"1x2X3", Value("x"), -1, 0, {"1", "2X3", ""}},
                      SplitTextCase{"1x2X3", Value("x"), -1, 1, {"1", "2", "3", ""}},
                      SplitTextCase{"Ça-ÇA-ça", Value("-"), -1, 0, {"Ça", "ÇA", "ça", ""}},
                      // The Kelvin sign (three bytes) folds to k (one byte).
                      SplitTextCase{"a\u212Ab", Value("k"), -1, 1, {"a", "b", ""}},
                      // A separator of several characters is cut out as a whole.
                      SplitTextCase{"a<>b<>c", Value("<>"), -1, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"a<>b<>c", Value("<>"), 2, 0, {"a", "b<>c<>"}}));

struct SplitBetweenCase {
  const char* text;
  const char* separator;
  bool in_front;
  bool at_end;
  Texts expected;  // empty: the caller's array is left as it was
};

class SplitBetweenTest : public ::testing::TestWithParam<SplitBetweenCase> {};

TEST_P(SplitBetweenTest, KeepsOnlyTextBetweenSeparators) {
  const SplitBetweenCase& c = GetParam();
  const Texts before{"old", "contents"};
  Texts pieces = before;
  const std::int32_t count = SplitBetween(c.text, pieces, c.separator, c.in_front, c.at_end);
  EXPECT_EQ(count, static_cast<std::int32_t>(c.expected.size()));
  EXPECT_EQ(pieces, c.expected.empty() ? before : c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitBetweenTest,
    ::testing::Values(SplitBetweenCase{"a,b,c", ",", false, false, {"b"}},
                      SplitBetweenCase{"a,b,c", ",", true, true, {"a", "b", "c"}},
                      SplitBetweenCase{",a,b,", ",", true, true, {"a", "b"}},
                      SplitBetweenCase{"a,b,c", ",", true, false, {"a", "b"}},
                      SplitBetweenCase{"abc", ",", false, false, {}},
                      SplitBetweenCase{"abc", ",", true, true, {"abc"}},
                      SplitBetweenCase{"a,,b", ",", true, true, {"a", "", "b"}},
                      // Found without regard to case.
                      SplitBetweenCase{"1and2AND3", "and", false, false, {"2"}},
                      SplitBetweenCase{"1\u212A2k3", "k", false, false, {"2"}},
                      SplitBetweenCase{"a::b::c", "::", false, false, {"b"}},
                      SplitBetweenCase{"a,b", "", true, true, {}}));

}  // namespace
}  // namespace velunar::text
