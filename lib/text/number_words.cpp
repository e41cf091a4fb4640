/*
 * NumberToWords rounds half to even and splits the magnitude into groups of three digits for
 * milliards, millions, thousands and the rest. It writes each group as capitalised Turkish words
 * joined without spaces, then lowers the whole under Turkish rules and raises only the first
 * letter before adding the unit. AmountToWords formats the amount to two decimals and words the
 * whole part and the hundredths separately, each with its own unit.
 */
#include "lib/text/number_words.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "lib/text/number_format.h"
#include "lib/text/number_reading.h"
#include "lib/text/split.h"
#include "lib/text/turkish_letters.h"
#include "portable/utf8.h"

namespace velunar::text {
namespace {

// Index 0 is empty so that a zero digit adds no word.
constexpr std::array<const char*, 10> kOnes = {"",    "Bir",  "İki",  "Üç",    "Dört",
                                               "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
constexpr std::array<const char*, 10> kTens = {"",     "On",     "Yirmi",  "Otuz",   "Kırk",
                                               "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
constexpr double kLimit = 1e12;

// The words of a group of three digits (0 to 999); nothing for 0.
std::string GroupWords(std::int64_t group) {
  const auto hundreds = static_cast<std::size_t>(group / 100);
  const auto tens = static_cast<std::size_t>(group / 10 % 10);
  const auto ones = static_cast<std::size_t>(group % 10);
  std::string words;
  // 100 is "Yüz" without "Bir", 200 "İkiYüz".
  if (hundreds > 0) words += std::string(hundreds > 1 ? kOnes[hundreds] : "") + "Yüz";
  return words + kTens[tens] + kOnes[ones];
}

}  // namespace

std::string NumberToWords(double number, std::string_view unit_text) {
  if (std::isnan(number)) throw std::invalid_argument("NumberToWords: not a number");
  const double whole = std::fabs(RoundHalfEven(number));
  // The limit is checked after rounding: 999999999999.5 rounds up to 10^12 and is rejected; the
  // sign is dropped by fabs.
  if (!std::isfinite(number) || whole >= kLimit) {
    throw std::out_of_range("NumberToWords: the number is beyond 999 999 999 999");
  }
  const auto value = static_cast<std::int64_t>(whole);
  const std::int64_t milliards = value / 1'000'000'000;
  const std::int64_t millions = value / 1'000'000 % 1000;
  const std::int64_t thousands = value / 1000 % 1000;
  std::string words;
  if (milliards != 0) words += GroupWords(milliards) + "Milyar";
  if (millions != 0) words += GroupWords(millions) + "Milyon";
  // One thousand is "Bin", never "BirBin", wherever it stands.
  if (thousands != 0) words += (thousands == 1 ? "" : GroupWords(thousands)) + "Bin";
  words += GroupWords(value % 1000);
  // Zero has no words and returns the empty text, without the unit.
  if (words.empty()) return {};
  const std::string lower = TurkishLowerCase(words);
  // CharSlice takes one whole character, so a first letter of several bytes such as "i" from "İki"
  // is raised as a unit.
  const std::string_view first = portable::CharSlice(lower, 0, 1);
  return TurkishUpperCase(first) + lower.substr(first.size()) + " " + std::string(unit_text);
}

std::string AmountToWords(double amount, std::string_view unit_text,
                          std::string_view fraction_unit_text, const platform::Locale& locale) {
  // Whichever separator the locale writes, "." stands between the two parts.
  const std::string text = ReplaceText(FormatNumber(amount, "0.00", locale), ",", ".", true);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return NumberToWords(amount, unit_text);
  const double whole = ReadLeadingNumber(text.substr(0, point));
  // The hundredths are read as a whole number: 12.05 gives 12 and 5; for .00 the second part is
  // the empty text.
  const double hundredths = ReadLeadingNumber(text.substr(point + 1));
  return NumberToWords(whole, unit_text) + " " + NumberToWords(hundredths, fraction_unit_text);
}

}  // namespace velunar::text
