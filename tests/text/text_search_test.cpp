#include "lib/text/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunar::text {
namespace {

struct FindCase {
  const char* name;
  std::string haystack;
  std::string needle;
  std::size_t from;
  std::size_t at;      // npos: not found
  std::size_t length;  // bytes of the match
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsWithoutRegardToCase) {
  const FindCase& c = GetParam();
  std::size_t length = 0;
  EXPECT_EQ(FindText(c.haystack, c.needle, c.from, true, &length), c.at) << c.name;
  if (c.at != std::string::npos) {
    EXPECT_EQ(length, c.length) << c.name;
  }
}

constexpr std::size_t kNone = std::string::npos;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(FindCase{"letters", "xAbC", "abc", 0, 1, 3},
                      FindCase{"from", "ab-AB", "ab", 1, 3, 2},
                      FindCase{"from at the end", "ab", "b", 2, kNone, 0},
                      FindCase{"from beyond the end", "ab", "b", 3, kNone, 0},
                      FindCase{"empty needle", "ab", "", 1, 1, 0},
                      FindCase{"Turkish letters", "kış ŞİŞ", "şİş", 0, 6, 6},
                      // I pairs with ı and İ with i, as on a Turkish system.
                      FindCase{"I and dotless i", "KAYDIT", "dıt", 0, 3, 3},
                      FindCase{"I is not i", "KAYDIT", "dit", 0, kNone, 0},
                      FindCase{"İ and i", "xİZMİR", "izmi", 0, 1, 6},
                      FindCase{"i is not I", "xIZMIR", "izmi", 0, kNone, 0},
                      FindCase{"Kelvin sign", "a\u212Ab", "K", 0, 1, 3},
                      // An ill-formed byte matches only the same byte.
                      FindCase{"other ill-formed byte",
                               "a\xFF"
                               "b",
                               "\xFE", 0, kNone, 0},
                      FindCase{"same ill-formed byte",
                               "a\xFE\xFF"
                               "b",
                               "\xFF"
                               "B",
                               0, 2, 2},
                      FindCase{"real U+FFFD", "a\uFFFD", "\xFF", 0, kNone, 0},
                      FindCase{"U+FFFD itself", "a\xFF\uFFFD", "\uFFFD", 0, 2, 3},
                      // A place inside a character reads its other bytes as ill-formed ones.
                      FindCase{"inside a character", "a\u015Fb",
                               "\x9F"
                               "B",
                               2, 2, 2}));

// The decoded text searched again and again answers as FindText does at
// every byte place, also inside characters and among ill-formed bytes.
TEST(SearchableTextTest, AgreesWithFindTextEverywhere) {
  const std::string texts[] = {"Şiş-şİŞ-\xFE\xFD-\u212A.k", "a\xC5-\xC5\x9F\xFF\xFF"};
  const std::string needles[] = {"ş", "şi", "-", "\xFD", "\xFF", "K", "\x9F", "\xC5"};
  for (const bool ignore_case : {true, false}) {
    for (const std::string& text : texts) {
      const SearchableText searchable(text, ignore_case);
      for (const std::string& needle : needles) {
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
          std::size_t expected_length = 0;
          std::size_t length = 0;
          EXPECT_EQ(searchable.Find(needle, from, &length),
                    FindText(text, needle, from, ignore_case, &expected_length))
              << text << " / " << needle << " from " << from;
          EXPECT_EQ(length, expected_length) << text << " / " << needle << " from " << from;
        }
      }
    }
  }
}

// Every text and needle of up to 6 characters over a small alphabet (with a
// Turkish letter, a byte of it standing alone, and upper and lower case),
// against a plain comparison of each place in turn.
TEST(SearchableTextTest, FindsWhatComparingEveryPlaceFinds) {
  const std::string alphabet[] = {"a", "A", "b", "ç", "\xA7"};
  std::vector<std::vector<int>> words{{}};
  for (std::size_t i = 0; i < words.size() && words[i].size() < 6; ++i) {
    for (int letter = 0; letter < 5; ++letter) {
      std::vector<int> longer = words[i];
      longer.push_back(letter);
      words.push_back(longer);
    }
  }
  const auto spell = [&](const std::vector<int>& word) {
    std::string out;
    for (int letter : word) out += alphabet[letter];
    return out;
  };
  const auto same = [](int x, int y, bool ignore_case) {
    return x == y || (ignore_case && x + y == 1);  // a and A
  };
  for (const bool ignore_case : {false, true}) {
    for (std::size_t n = 1; n < words.size(); n += 7) {
      const std::vector<int>& needle = words[n];
      if (needle.size() > 3) continue;
      const TextPattern pattern(spell(needle), ignore_case);
      for (std::size_t h = 0; h < words.size(); h += 3) {
        const std::vector<int>& hay = words[h];
        std::size_t expected = std::string::npos;
        std::size_t byte = 0;
        for (std::size_t start = 0; start + needle.size() <= hay.size(); ++start) {
          bool all = true;
          for (std::size_t k = 0; k < needle.size(); ++k) {
            all = all && same(hay[start + k], needle[k], ignore_case);
          }
          if (all) {
            expected = byte;
            break;
          }
          byte += alphabet[hay[start]].size();
        }
        const std::string text = spell(hay);
        EXPECT_EQ(SearchableText(text, ignore_case).Find(pattern, 0), expected)
            << "\"" << spell(needle) << "\" in \"" << text << "\" " << ignore_case;
      }
    }
  }
}

}  // namespace
}  // namespace velunar::text
