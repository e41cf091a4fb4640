/*
 * Tests NumberToWords, which spells a whole number in Turkish with the words run together and a
 * unit after them. It also tests AmountToWords, which splits an amount into units and hundredths
 * and spells each part with its own unit. The whole part is rounded half to even and the
 * hundredths half away from zero. Sizes of 1e12 or more, infinities and NaN are refused.
 * AmountToWords gives the same text under the Turkish and English locales, but a locale with
 * another decimal separator changes the result.
 */
#include "lib/text/number_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/text/test_locales.h"

namespace velunar::text {
namespace {

struct WordsCase {
  double number;
  const char* words;  // without the unit text
};

class NumberToWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NumberToWordsTest, SpellsTheNumber) {
  const WordsCase& c = GetParam();
  // The unit follows the words after a single space, so each case lists only the words.
  EXPECT_EQ(NumberToWords(c.number, "TL"), std::string(c.words) + " TL");
}

// Millions and billions keep "Bir" in front, as in Birmilyon, while a thousand is plain Bin. An
// empty thousands group is skipped, so 1000050 is Birmilyonelli.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToWordsTest,
    ::testing::Values(
        WordsCase{7, "Yedi"}, WordsCase{10, "On"}, WordsCase{11, "Onbir"}, WordsCase{40, "Kırk"},
        WordsCase{99, "Doksandokuz"}, WordsCase{100, "Yüz"}, WordsCase{101, "Yüzbir"},
        WordsCase{110, "Yüzon"}, WordsCase{305, "Üçyüzbeş"}, WordsCase{345, "Üçyüzkırkbeş"},
        WordsCase{1000, "Bin"}, WordsCase{1001, "Binbir"},
        WordsCase{1999, "Bindokuzyüzdoksandokuz"}, WordsCase{11000, "Onbirbin"},
        WordsCase{100000, "Yüzbin"}, WordsCase{1000000, "Birmilyon"},
        WordsCase{1000050, "Birmilyonelli"}, WordsCase{3000050, "Üçmilyonelli"},
        WordsCase{1000000000, "Birmilyar"}, WordsCase{5000000000, "Beşmilyar"},
        WordsCase{123456789, "Yüzyirmiüçmilyondörtyüzellialtıbinyediyüzseksendokuz"},
        WordsCase{999999999999,
                  "Dokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyondokuzyüzdoksandokuzbin"
                  "dokuzyüzdoksandokuz"},
        // A thousands group of one is "Bin" wherever it stands.
        WordsCase{1001000, "Birmilyonbin"}, WordsCase{5001000, "Beşmilyonbin"},
        WordsCase{2001001000, "İkimilyarbirmilyonbin"},
        // Turkish letter case: the dotted İ stays dotted at the front and
        // becomes i inside; the dotless ı stays.
        WordsCase{2, "İki"}, WordsCase{200, "İkiyüz"}, WordsCase{1234, "Binikiyüzotuzdört"},
        WordsCase{1234567, "Birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi"},
        WordsCase{66, "Altmışaltı"},
        // The sign is not spelled; a fraction is rounded, halves to even.
        WordsCase{-1234, "Binikiyüzotuzdört"}, WordsCase{2.5, "İki"}, WordsCase{3.5, "Dört"}));

TEST(NumberToWordsTest, ZeroIsTheEmptyTextWithoutTheUnit) {
  // Numbers that round to zero, 0.4 included, give the empty text without the unit, unlike every
  // other number here.
  EXPECT_EQ(NumberToWords(0, "TL"), "");
  EXPECT_EQ(NumberToWords(0.4, "TL"), "");
}

// 999999999999 still spells, so 1e12 is the first whole number out of range, and a minus sign does
// not widen the range. NaN is refused with invalid_argument and a fixed message rather than
// out_of_range, and AmountToWords refuses it the same way.
TEST(NumberToWordsTest, RefusesNumbersBeyondItsRange) {
  EXPECT_THROW(NumberToWords(1e12, "TL"), std::out_of_range);
  EXPECT_THROW(NumberToWords(-1e12, "TL"), std::out_of_range);
  EXPECT_THROW(NumberToWords(INFINITY, "TL"), std::out_of_range);
  try {
    (void)NumberToWords(NAN, "TL");
    ADD_FAILURE() << "NaN gave words";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "NumberToWords: not a number");
  }
  EXPECT_THROW((void)AmountToWords(NAN, "TL", "Kr", TurkishLocale()), std::invalid_argument);
}

struct AmountCase {
  double amount;
  const char* expected;
};

class AmountToWordsTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountToWordsTest, SpellsBothPartsInEitherLocale) {
  const AmountCase& c = GetParam();
  EXPECT_EQ(AmountToWords(c.amount, "TL", "Kr", TurkishLocale()), c.expected);
  EXPECT_EQ(AmountToWords(c.amount, "TL", "Kr", EnglishLocale()), c.expected);
}

// A zero part leaves its side empty but keeps the joining space: 25.0 gives "Yirmibeş TL " and 0
// gives " ". 2.999 rounds to 3.00, so the Kr side is empty. 0.125 gives 13 hundredths, and the
// sign of -7.5 is not spelled.
INSTANTIATE_TEST_SUITE_P(Cases, AmountToWordsTest,
                         ::testing::Values(AmountCase{1350.75, "Binüçyüzelli TL Yetmişbeş Kr"},
                                           AmountCase{25.0, "Yirmibeş TL "},
                                           AmountCase{0.40, " Kırk Kr"}, AmountCase{0, " "},
                                           AmountCase{2.999, "Üç TL "},
                                           AmountCase{12.05, "Oniki TL Beş Kr"},
                                           // Halves of a hundredth go away from zero.
                                           AmountCase{0.125, " Onüç Kr"},
                                           AmountCase{-7.5, "Yedi TL Elli Kr"},
                                           // The amount as written: its binary value is
                                           // 71219244649.41499..., a half on its digits.
                                           AmountCase{71219244649.415,
                                                      "Yetmişbirmilyarikiyüzondokuzmilyonikiyüz"
                                                      "kırkdörtbinaltıyüzkırkdokuz TL Kırkiki Kr"},
                                           AmountCase{1234567.89,
                                                      "Birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi "
                                                      "TL Seksendokuz Kr"}));

TEST(AmountToWordsTest, ALocaleWithAnotherSeparatorSpellsTheAmountItself) {
  // With "'" as the separator, 12.75 comes out as Onüç TL: the amount is rounded to 13, with no
  // hundredths part and no trailing space.
  const testing::FixedLocale odd({{platform::kLocaleDecimalSeparator, "'"}});
  EXPECT_EQ(AmountToWords(12.75, "TL", "Kr", odd), "Onüç TL");
}

}  // namespace
}  // namespace velunar::text
