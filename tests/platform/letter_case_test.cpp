// The letter case of the system, one table for both: these cases run on Linux
// (ICU) and under Wine (LCMapStringEx) and must give the same results.
#include "platform/letter_case.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "portable/name_letters.h"
#include "portable/utf8.h"

namespace velunar::platform {
namespace {

struct CaseRow {
  const char* name;
  std::string text;
  std::string turkish_upper;
  std::string turkish_lower;
  std::string plain_upper;
  std::string plain_lower;
};

class LetterCaseTableTest : public ::testing::TestWithParam<CaseRow> {};

TEST_P(LetterCaseTableTest, MapsOneCharacterForOne) {
  const CaseRow& row = GetParam();
  EXPECT_EQ(TurkishUpperCase(row.text), row.turkish_upper);
  EXPECT_EQ(TurkishLowerCase(row.text), row.turkish_lower);
  EXPECT_EQ(PlainUpperCase(row.text), row.plain_upper);
  EXPECT_EQ(PlainLowerCase(row.text), row.plain_lower);
  EXPECT_EQ(portable::CharCount(row.turkish_lower), portable::CharCount(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LetterCaseTableTest,
    ::testing::Values(CaseRow{"small", "istanbul ılık", "İSTANBUL ILIK", "istanbul ılık",
                              "ISTANBUL ILIK", "istanbul ılık"},
                      CaseRow{"capital", "İSTANBUL ILIK", "İSTANBUL ILIK", "istanbul ılık",
                              "İSTANBUL ILIK", "istanbul ilik"},
                      CaseRow{"Turkish letters", "Çağ ŞİŞLİ ığdır Ünye Ödemiş",
                              "ÇAĞ ŞİŞLİ IĞDIR ÜNYE ÖDEMİŞ", "çağ şişli ığdır ünye ödemiş",
                              "ÇAĞ ŞİŞLİ IĞDIR ÜNYE ÖDEMIŞ", "çağ şişli ığdır ünye ödemiş"},
                      CaseRow{"Latin-1", "ärger Éte ÿ Ÿ", "ÄRGER ÉTE Ÿ Ÿ", "ärger éte ÿ ÿ",
                              "ÄRGER ÉTE Ÿ Ÿ", "ärger éte ÿ ÿ"},
                      CaseRow{"Greek and Cyrillic", "Σίσυφος Москва", "ΣΊΣΥΦΟΣ МОСКВА",
                              "σίσυφος москва", "ΣΊΣΥΦΟΣ МОСКВА", "σίσυφος москва"},
                      // Never two characters for one, never by the neighbours.
                      CaseRow{"one for one", "Straße ﬁ ŉ", "STRAßE ﬁ ŉ", "straße ﬁ ŉ", "STRAßE ﬁ ŉ",
                              "straße ﬁ ŉ"},
                      CaseRow{"I before a combining dot", "I\u0307", "I\u0307", "ı\u0307",
                              "I\u0307", "i\u0307"},
                      CaseRow{"signs", "µ \u212A \u2126 ſ", "\u039C \u212A \u2126 S", "µ k ω ſ",
                              "\u039C \u212A \u2126 S", "µ k ω ſ"},
                      CaseRow{"ill-formed bytes", "a\xFFı\xC4 \uFFFD", "A\xFFI\xC4 \uFFFD",
                              "a\xFFı\xC4 \uFFFD", "A\xFFI\xC4 \uFFFD", "a\xFFı\xC4 \uFFFD"},
                      CaseRow{"beyond the BMP", "😀 𐐨𐐀", "😀 𐐀𐐀", "😀 𐐨𐐨", "😀 𐐀𐐀", "😀 𐐨𐐨"},
                      CaseRow{"empty", "", "", "", "", ""}),
    [](const ::testing::TestParamInfo<CaseRow>& row_info) {
      std::string name = row_info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Windows maps a long text piece by piece; a letter beyond the BMP (two
// UTF-16 units) across the end of a piece is still one letter.
TEST(LetterCaseTest, MapsLongTextsWhole) {
  for (const std::size_t before : {32766U, 32767U, 32768U}) {
    const std::string text = std::string(before, 'i') + "𐐨ı";
    std::string upper;
    for (std::size_t i = 0; i < before; ++i) upper += "İ";
    EXPECT_EQ(TurkishUpperCase(text), upper + "𐐀I") << before;
  }
  std::string capitals;
  std::string smalls;
  for (int i = 0; i < 70000; ++i) capitals += "IŞ", smalls += "ış";
  EXPECT_EQ(TurkishLowerCase(capitals), smalls);
}

// Texts compare without regard to case by their lower-case forms.
TEST(LetterCaseTest, ComparesTurkishAndPlainTextsByTheirLowerCase) {
  EXPECT_EQ(TurkishLowerCase("KAYDIT"), TurkishLowerCase("kaydıt"));
  EXPECT_NE(TurkishLowerCase("KAYDIT"), TurkishLowerCase("kaydit"));
  EXPECT_EQ(TurkishLowerCase("İZMİR"), TurkishLowerCase("izmir"));
  EXPECT_EQ(PlainLowerCase("KAYDIT"), PlainLowerCase("kaydit"));
  EXPECT_NE(PlainLowerCase("KAYDIT"), PlainLowerCase("kaydıt"));
}

std::uint32_t Code(char32_t c) {
  return static_cast<std::uint32_t>(c);
}

std::string Letter(char32_t c) {
  std::string text;
  portable::AppendUtf8(text, c);
  return text;
}

// The pairs that names use (portable/name_letters.h) are a fixed table of our
// own: each is a pair of the system's plain mapping, and within the table's
// ranges every such pair of a capital and its small letter is in it.
TEST(NameLettersTest, ArePairsOfThePlainMapping) {
  for (char32_t c = 0; c < 0x500; ++c) {
    const char32_t small = portable::NameSmallLetter(c);
    const char32_t capital = portable::NameCapitalLetter(c);
    if (small != c) {
      EXPECT_EQ(PlainLowerCase(Letter(c)), Letter(small)) << std::hex << Code(c);
      EXPECT_EQ(PlainUpperCase(Letter(small)), Letter(c)) << std::hex << Code(c);
      EXPECT_EQ(portable::NameCapitalLetter(small), c) << std::hex << Code(c);
    }
    if (capital != c) {
      EXPECT_EQ(portable::NameSmallLetter(capital), c) << std::hex << Code(c);
    }
    const bool in_ranges = c <= 0x17E || (c >= 0x391 && c <= 0x3A9) || (c >= 0x400 && c <= 0x42F);
    const std::string lower = PlainLowerCase(Letter(c));
    if (in_ranges && lower != Letter(c) && PlainUpperCase(lower) == Letter(c)) {
      EXPECT_EQ(Letter(small), lower) << std::hex << Code(c);
    }
  }
}

TEST(NameLettersTest, PairLettersWithoutALanguage) {
  struct Pair {
    char32_t capital;
    char32_t small;
  };
  for (const Pair pair :
       {Pair{U'A', U'a'}, Pair{U'Ç', U'ç'}, Pair{U'Ğ', U'ğ'}, Pair{U'Ş', U'ş'}, Pair{U'Ÿ', U'ÿ'},
        Pair{U'Ĺ', U'ĺ'}, Pair{U'Ω', U'ω'}, Pair{U'Я', U'я'}, Pair{U'Ѐ', U'ѐ'}}) {
    EXPECT_EQ(portable::NameSmallLetter(pair.capital), pair.small);
    EXPECT_EQ(portable::NameCapitalLetter(pair.small), pair.capital);
  }
  // Letters of no pair stay themselves both ways.
  for (const char32_t c : {U'İ', U'ı', U'µ', U'ß', U'ſ', U'ς', U'×', U'÷', U'ĸ'}) {
    EXPECT_EQ(portable::NameSmallLetter(c), c);
    EXPECT_EQ(portable::NameCapitalLetter(c), c);
  }
}

}  // namespace
}  // namespace velunar::platform
