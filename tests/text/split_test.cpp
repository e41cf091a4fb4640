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
        ReplaceCase{"", "a", "b", false, ""}, ReplaceCase{"ABab", "a", "x", true, "ABxb"},
        // An occurrence that begins in a replacement and ends in the text after it.
        ReplaceCase{"aabb", "ab", "a", false, "aa"}, ReplaceCase{"aabb", "ab", "a", true, "aab"},
        ReplaceCase{"aabcbc", "abc", "xa", false, "axxa"},
        ReplaceCase{"aabcbc", "abc", "xa", true, "axabc"},
        ReplaceCase{"İIiı", "İ", "i", true, "iIiı"},
        // Compared character by character: a byte never matches inside a character.
        ReplaceCase{"ç", "\xA7", "X", true, "ç"}, ReplaceCase{"ç", "\xA7", "X", false, "ç"},
        ReplaceCase{"ç\xA7", "\xA7", "X", true, "çX"},
        ReplaceCase{"\xC3\xC3\xA7", "\xC3", "-", true, "-ç"},
        ReplaceCase{"a\xA7", "\xA7", "ç", false, "aç"}));

// The same results as replacing inside the text and searching on from the
// replacement (or after it), checked on every short text of three letters.
std::string ReplaceInPlace(std::string text, const std::string& find,
                           const std::string& replacement, bool skip) {
  std::size_t at = text.find(find);
  while (at != std::string::npos) {
    text.replace(at, find.size(), replacement);
    at = text.find(find, skip ? at + replacement.size() : at);
  }
  return text;
}

TEST(ReplaceTextTest, AgreesWithReplacingInPlace) {
  std::vector<std::string> texts{""};
  for (std::size_t begin = 0, end = 1; texts.back().size() < 7; begin = end, end = texts.size()) {
    for (std::size_t i = begin; i < end; ++i) {
      for (const char letter : {'a', 'b', '.'}) texts.push_back(texts[i] + letter);
    }
  }
  const std::string finds[] = {"a", "..", "ab", "aba", "a.b."};
  const std::string replacements[] = {"", ".", "b", "ba", "a.", "..b", "ab.ab"};
  for (const std::string& find : finds) {
    for (const std::string& replacement : replacements) {
      for (const bool skip : {true, false}) {
        if (!skip && replacement.find(find) != std::string::npos) continue;
        for (const std::string& text : texts) {
          ASSERT_EQ(ReplaceText(text, find, replacement, skip),
                    ReplaceInPlace(text, find, replacement, skip))
              << text << " / " << find << " / " << replacement << " / " << skip;
        }
      }
    }
  }
}

TEST(ReplaceTextTest, LongTextsToFindAgreeWithReplacingInPlace) {
  // Texts to find that repeat themselves, where a search that starts over
  // at every place would compare most of them again and again.
  const std::string run(300, 'a');
  const std::string text = run + "b" + run + run + "b" + "ab" + run.substr(1) + "bb";
  for (const std::string& find : {run + "b", "a" + run.substr(0, 150), run + "bab"}) {
    for (const std::string& replacement : {std::string(), std::string("x"), run.substr(2)}) {
      for (const bool skip : {true, false}) {
        if (!skip && replacement.find(find) != std::string::npos) continue;
        EXPECT_EQ(ReplaceText(text, find, replacement, skip),
                  ReplaceInPlace(text, find, replacement, skip))
            << find.size() << " / " << replacement.size() << " / " << skip;
      }
    }
  }
}

TEST(ReplaceTextTest, RefusesAReplacementThatWouldNeverEnd) {
  EXPECT_THROW(ReplaceText("a", "a", "aa", false), std::invalid_argument);
  EXPECT_THROW(ReplaceText("xya", "a", "baab", false), std::invalid_argument);
  // Without an occurrence there is nothing to replace, so the text comes back.
  EXPECT_EQ(ReplaceText("xyz", "a", "aa", false), "xyz");
  EXPECT_EQ(ReplaceText("", "a", "aa", false), "");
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
                      // A byte of the last character is not the separator.
                      SplitTrimmedCase{"ç", "\xA7", 3, {"ç"}, 1},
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
                      // The Kelvin sign (three bytes) lowers to k (one byte).
                      SplitTextCase{"a\u212Ab", Value("k"), -1, 1, {"a", "b", ""}},
                      // Turkish rules: ı is the small I, and i is not.
                      SplitTextCase{"aIbıcid", Value("ı"), -1, 1, {"a", "b", "cid", ""}},
                      // A separator of several characters is cut out as a whole.
                      SplitTextCase{"a<>b<>c", Value("<>"), -1, 0, {"a", "b", "c", ""}},
                      SplitTextCase{"a<>b<>c", Value("<>"), 2, 0, {"a", "b<>c<>"}},
                      SplitTextCase{"a<>B<>c", Value("b<"), 2, 1, {"a<>", ">cb<"}},
                      // A long separator that repeats itself.
                      SplitTextCase{"aaaabaaab", Value("aaab"), -1, 0, {"a", "", "", ""}},
                      SplitTextCase{"AAaab", Value("aaab"), -1, 1, {"A", "", ""}},
                      // Compared character by character, also exactly.
                      SplitTextCase{"ç\xA7"
                                    "b",
                                    Value("\xA7"),
                                    -1,
                                    0,
                                    {"ç", "b", ""}},
                      // An ill-formed byte (Windows-1254 text) matches only itself.
                      SplitTextCase{"a\xFE"
                                    "b\xFD"
                                    "c",
                                    Value("\xFE"),
                                    -1,
                                    1,
                                    {"a",
                                     "b\xFD"
                                     "c",
                                     ""}}));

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
                      SplitBetweenCase{"a,b", "", true, true, {}},
                      SplitBetweenCase{"xaaabaaabaab", "aab", false, false, {"a", ""}},
                      // The separators put in front and at the end are judged by character.
                      SplitBetweenCase{"ç", "\xC3", true, true, {"ç"}},
                      SplitBetweenCase{"ç", "\xA7", true, true, {"ç"}},
                      // An ill-formed byte (Windows-1254 text) matches only itself.
                      SplitBetweenCase{"a\xFE"
                                       "b\xFD"
                                       "c\xFE"
                                       "d",
                                       "\xFE",
                                       false,
                                       false,
                                       {"b\xFD"
                                        "c"}}));

}  // namespace
}  // namespace velunar::text
