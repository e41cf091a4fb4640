#include "lib/files/name_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace velunar::files {
namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool matches;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.pattern << "\" against \"" << c.name << '"';
}

class SearchPatternTest : public ::testing::TestWithParam<Case> {};

TEST_P(SearchPatternTest, MatchesExactlyAsTheLanguageSays) {
  EXPECT_EQ(NamePattern::Search(GetParam().pattern).Matches(GetParam().name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Language, SearchPatternTest,
    ::testing::Values(
        // "*" and case: upper and lower case differ.
        Case{"*.txt", "a.txt", true}, Case{"*.txt", "A.TXT", false}, Case{"*", "", true},
        Case{"*", "anything at all", true}, Case{"a*", "a", true}, Case{"*a*b", "xaxxb", true},
        Case{"*a*b", "xaxxbx", false},
        // "#" is one digit.
        Case{"rapor#.doc", "rapor1.doc", true}, Case{"rapor#.doc", "rapor10.doc", false},
        Case{"rapor#.doc", "raporA.doc", false}, Case{"##", "٣٤", false},
        // "?" is one character, also a Turkish letter of two bytes.
        Case{"?", "ş", true}, Case{"??", "ş", false}, Case{"?ığ", "Çığ", true},
        Case{"?", "", false},
        // Lists, ranges and negation.
        Case{"[abc]x", "bx", true}, Case{"[abc]x", "dx", false}, Case{"[A-Z]1", "Q1", true},
        Case{"[A-Z]1", "q1", false}, Case{"[!A-Z]1", "q1", true}, Case{"[!A-Z]1", "Q1", false},
        Case{"[a-cx-z]", "y", true}, Case{"[a-cx-z]", "m", false}, Case{"[çğış]", "ğ", true},
        Case{"[ç-ş]", "ı", true},  // ç U+00E7 < ı U+0131 < ş U+015F
        // A hyphen at either end of a list stands for itself.
        Case{"[-a]", "-", true}, Case{"[a-]", "-", true}, Case{"[!-]", "-", false},
        Case{"[!-]", "x", true}, Case{"[a-]", "b", false},
        // Special characters are literal inside a list; "!" is literal outside one.
        Case{"[[]x", "[x", true}, Case{"[?]", "a", false}, Case{"[?]", "?", true},
        Case{"[#]", "#", true}, Case{"[#]", "5", false}, Case{"[*]", "*", true},
        Case{"[*]", "ab", false}, Case{"!a", "!a", true}, Case{"a]", "a]", true},
        // "[]" takes no character; "[!]" is any one character.
        Case{"a[]b", "ab", true}, Case{"[!]", "x", true},
        // Not well formed: an unclosed list, a falling range.
        Case{"a[bc", "a[bc", false}, Case{"a[bc", "ab", false}, Case{"[z-a]", "m", false},
        Case{"*?#[!-]*[", "x1-", false}, Case{"*?#[!-]*", "x1y", true},
        // A byte that is not UTF-8 is one character of its own.
        Case{"a?b",
             "a\xFF"
             "b",
             true},
        Case{"a\xFF", "a\xFF", true}, Case{"a\xFF", "a\xFE", false},
        // An empty pattern matches only the empty name.
        Case{"", "", true}, Case{"", "a", false}));

TEST(SearchPatternTest, ManyStarsDoNotBacktrack) {
  // Exponential in a backtracking matcher; here it is quick, and a matcher
  // that tries every split would not finish within the test's time.
  const std::string name(20000, 'a');
  EXPECT_FALSE(NamePattern::Search("*a*a*a*a*a*a*a*a*a*a*a*a*b").Matches(name));
  EXPECT_TRUE(NamePattern::Search("*a*a*a*a*a*a*a*a*a*a*a*a*").Matches(name));
  EXPECT_FALSE(NamePattern::Search(std::string(300, '*') + "b").Matches(name));
}

TEST(SearchPatternTest, LongPatternsMatchLikeShortOnes) {
  // Patterns of 64 steps and more keep their live steps in a longer set.
  std::string stars_and_a;
  for (int i = 0; i < 40; ++i) stars_and_a += "*a";
  const std::string name(20000, 'a');
  EXPECT_FALSE(NamePattern::Search(stars_and_a + "b").Matches(name));
  EXPECT_TRUE(NamePattern::Search(stars_and_a + "b").Matches(name + "b"));
  EXPECT_FALSE(NamePattern::Search(stars_and_a).Matches(std::string(39, 'a')));
  const std::string hundred_any(100, '?');
  EXPECT_TRUE(NamePattern::Search(hundred_any).Matches(std::string(100, 'x')));
  EXPECT_FALSE(NamePattern::Search(hundred_any).Matches(std::string(99, 'x')));
  EXPECT_TRUE(
      NamePattern::Search(std::string(63, '#') + "[ş]").Matches(std::string(63, '7') + "ş"));
  const NamePattern seventy_any = NamePattern::Listing(std::string(70, '?') + ".*");
  EXPECT_TRUE(seventy_any.Matches(std::string(70, 'X')));
  EXPECT_TRUE(seventy_any.Matches(std::string(69, 'x') + ".txt")) << "the last ? takes nothing";
  EXPECT_FALSE(seventy_any.Matches(std::string(71, 'x')));
  EXPECT_FALSE(seventy_any.Matches(std::string(71, 'x') + ".txt"));
  EXPECT_TRUE(NamePattern::Listing(std::string(70, 'x') + "*.").Matches(std::string(75, 'X')));
  EXPECT_FALSE(
      NamePattern::Listing(std::string(70, 'x') + "*.").Matches(std::string(75, 'X') + ".a"));
}

class ListingPatternTest : public ::testing::TestWithParam<Case> {};

TEST_P(ListingPatternTest, FollowsTheListingsOwnRules) {
  EXPECT_EQ(NamePattern::Listing(GetParam().pattern).Matches(GetParam().name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ListingPatternTest,
    ::testing::Values(
        // "*.*" is every name, also names without a dot.
        Case{"*.*", "a.txt", true}, Case{"*.*", "README", true}, Case{"*.*", "", true},
        // A ".*" tail may stand for no extension at all.
        Case{"abc.*", "abc", true}, Case{"abc.*", "abc.txt", true}, Case{"abc.*", "abcd", false},
        // Letter case is ignored, Turkish letters included; İ and ı keep themselves.
        Case{"*.TXT", "a.txt", true}, Case{"ÇİĞ*", "çİğdem", true}, Case{"ÇİĞ*", "çiğdem", false},
        Case{"ı*", "I", false}, Case{"ŞÜÖ", "şüö", true}, Case{"ΑΒΓ", "αβγ", true},
        Case{"ДОМ", "дом", true},
        // "?" is one character; "#" and lists are plain characters here.
        Case{"a?c", "abc", true}, Case{"a?c", "ac", false}, Case{"#", "1", false},
        Case{"[a]", "[a]", true}, Case{"[a]", "a", false},
        // "*." is every name without an extension.
        Case{"*.", "README", true}, Case{"*.", "noext.", true}, Case{"*.", "a.txt", false},
        Case{"*.", "a.b.", true}, Case{"*.", "", true}, Case{"R*.", "readme", true},
        Case{"**.", "a.b", true},  // the first star takes any run, dots included
        // "*" before a dot stops at the name's last dot.
        Case{"*.txt", "a.b.txt", true}, Case{"*.?", "a.bc", false}, Case{"*.?", "a.b.c", true},
        Case{"*.?", "abc", true},
        // A run of "?" may match nothing where the name has a dot or has ended,
        // but "?" never takes a dot.
        Case{"a?.txt", "a.txt", true}, Case{"a?.txt", "ab.txt", true},
        Case{"a?.txt", "abc.txt", false}, Case{"a??.txt", "a.txt", true}, Case{"a??", "a", true},
        Case{"a??", "abc", true}, Case{"a??", "abcd", false}, Case{"a?b", "ab", false},
        Case{"a?c", "a.c", false}, Case{"?", "", true}, Case{"?.?", "a", true},
        // A dot before a wildcard or at the end may stand for the end of the name.
        Case{"abc.?", "abc", true}, Case{"abc.?", "abc.d", true}, Case{"abc.", "abc", true},
        Case{"a.b", "ab", false}));

TEST(ListingPatternTest, ToldApartFromPlainNames) {
  EXPECT_FALSE(NamePattern::Listing("a.txt").HasWildcards());
  EXPECT_TRUE(NamePattern::Listing("a*.txt").HasWildcards());
  EXPECT_TRUE(NamePattern::Listing("*.*").MatchesEverything());
  EXPECT_FALSE(NamePattern::Listing("*.txt").MatchesEverything());
}

}  // namespace
}  // namespace velunar::files
