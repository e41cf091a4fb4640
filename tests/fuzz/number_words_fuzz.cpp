// NumberToWords and AmountToWords: the words are read back into a number
// by a small reader of Turkish number words, which must give the number
// that was spelled (rounded as the routines promise).
// Input: one byte choosing the routine and the locale's decimal separator,
// eight bytes of a double, then the unit texts separated by 0x1F.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "lib/text/number_words.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::Show;

struct Word {
  std::string_view text;
  int value;  // 1..90 a number, 100 hundred, 1000.. a scale
};
constexpr Word kWords[] = {{"bir", 1},          {"iki", 2},
                           {"üç", 3},           {"dört", 4},
                           {"beş", 5},          {"altı", 6},
                           {"yedi", 7},         {"sekiz", 8},
                           {"dokuz", 9},        {"on", 10},
                           {"yirmi", 20},       {"otuz", 30},
                           {"kırk", 40},        {"elli", 50},
                           {"altmış", 60},      {"yetmiş", 70},
                           {"seksen", 80},      {"doksan", 90},
                           {"yüz", 100},        {"bin", 1000},
                           {"milyon", 1000000}, {"milyar", 1000000000}};

// The number that lower-case Turkish words joined without spaces spell, or
// nothing when they are not such words.
std::optional<std::int64_t> ReadWords(std::string_view words) {
  std::int64_t total = 0;
  std::int64_t group = 0;
  while (!words.empty()) {
    const Word* found = nullptr;
    for (const Word& word : kWords) {
      if (words.starts_with(word.text)) found = &word;
    }
    if (found == nullptr) return std::nullopt;
    words.remove_prefix(found->text.size());
    if (found->value < 100) {
      group += found->value;
    } else if (found->value == 100) {
      group = (group == 0 ? 1 : group) * 100 + 0;
    } else {
      total += (group == 0 ? 1 : group) * found->value;
      group = 0;
    }
  }
  return total + group;
}

// The words of a result: its first letter may be a capital.
std::optional<std::int64_t> ReadResult(std::string words) {
  static constexpr std::pair<std::string_view, std::string_view> kCapitals[] = {
      {"İ", "i"}, {"I", "ı"}, {"Ü", "ü"}, {"D", "d"}, {"B", "b"}, {"A", "a"},
      {"Y", "y"}, {"S", "s"}, {"O", "o"}, {"K", "k"}, {"E", "e"}, {"M", "m"}};
  for (const auto& [capital, small] : kCapitals) {
    if (words.starts_with(capital)) {
      words = std::string(small) + words.substr(capital.size());
      break;
    }
  }
  return ReadWords(words);
}

// Spelled `number` followed by " " + unit: checks and gives the words' value.
std::int64_t CheckSpelled(const std::string& result, const std::string& unit,
                          const std::string& detail) {
  if (result.empty()) return 0;
  FUZZ_CHECK(result.size() > unit.size() + 1 && result.ends_with(" " + unit), detail);
  const std::string words = result.substr(0, result.size() - unit.size() - 1);
  const std::optional<std::int64_t> value = ReadResult(words);
  FUZZ_CHECK(value.has_value() && *value > 0, detail + " words " + Show(words));
  return *value;
}

// A locale that writes the decimal separator it was given.
class DecimalLocale final : public velunar::platform::Locale {
 public:
  explicit DecimalLocale(std::string point) : point_(std::move(point)) {}
  std::string Setting(std::uint32_t setting) const override {
    return setting == velunar::platform::kLocaleDecimalSeparator ? point_ : std::string();
  }

 private:
  std::string point_;
};

double RoundHalfEven(double number) {
  return std::nearbyint(number);  // the default rounding mode: halves to even
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  const std::uint8_t choice = in.Byte();
  std::uint8_t bytes[sizeof(double)] = {};
  for (std::uint8_t& byte : bytes) byte = in.Byte();
  double number = 0;
  std::memcpy(&number, bytes, sizeof number);
  // Small whole numbers and cents as well as every bit pattern.
  if ((choice & 2U) != 0 && std::isfinite(number)) number = std::fmod(number, 1e13);
  if ((choice & 4U) != 0 && std::isfinite(number)) number = std::round(number * 100) / 100;
  const std::string unit = in.Text();
  const std::string fraction_unit = in.Rest();
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.17g", number);
  const std::string detail = std::string(shown) + " " + Show(unit) + " " + Show(fraction_unit);

  if ((choice & 1U) == 0) {
    const bool in_range = std::isfinite(number) && std::fabs(RoundHalfEven(number)) < 1e12;
    std::string result;
    try {
      result = velunar::text::NumberToWords(number, unit);
    } catch (const std::logic_error&) {  // out of range, or not a number
      FUZZ_CHECK(!in_range, detail + " threw");
      return 0;
    }
    FUZZ_CHECK(in_range, detail + " gave " + Show(result));
    const auto whole = static_cast<std::int64_t>(std::fabs(RoundHalfEven(number)));
    FUZZ_CHECK(CheckSpelled(result, unit, detail + " -> " + Show(result)) == whole,
               detail + " -> " + Show(result));
    return 0;
  }

  const DecimalLocale locale((choice & 8U) != 0 ? "," : ".");
  std::string result;
  bool thrown = false;
  try {
    result = velunar::text::AmountToWords(number, unit, fraction_unit, locale);
  } catch (const std::logic_error&) {  // out of range, or not a number
    thrown = true;
  }
  FUZZ_CHECK(std::isfinite(number) || thrown, detail + " gave " + Show(result));
  const double scaled = std::fabs(number) * 100;
  // Leave out amounts at the edge of the range and halves that the binary
  // fraction puts a hair's breadth to either side. The amount is rounded on
  // its shortest decimal digits, so 71219244649.415 (whose binary value is
  // 71219244649.41499…) is a half there; the breadth grows with the amount.
  const double breadth = std::max(1e-6, 4 * (std::nextafter(scaled, INFINITY) - scaled));
  if (!std::isfinite(number) || scaled >= 9e13 ||
      std::fabs(scaled - std::floor(scaled) - 0.5) < breadth) {
    return 0;
  }
  FUZZ_CHECK(!thrown, detail + " threw");
  // Rounded to hundredths, halves away from zero: the whole part's words,
  // one space, the hundredths' words.
  const auto cents = static_cast<std::int64_t>(std::round(scaled));
  const std::string want =
      velunar::text::NumberToWords(static_cast<double>(cents / 100), unit) + " " +
      velunar::text::NumberToWords(static_cast<double>(cents % 100), fraction_unit);
  FUZZ_CHECK(result == want, detail + " -> " + Show(result) + ", want " + Show(want));
  return 0;
}
