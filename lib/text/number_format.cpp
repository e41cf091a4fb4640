/*
 * FormatNumber reads the pattern into a Pattern, takes the magnitude's shortest decimal digits as
 * a whole and a fraction string, rounds those strings, then pads, trims and joins prefix, sign,
 * grouped digits, the locale's point, fraction and suffix. Rounding the decimal digits rather than
 * the double makes 2.675 with "0.00" give 2.68, since its shortest digits end in an exact 5.
 * ReadLocaleNumber goes the other way: it drops the thousands separators, maps the locale's point
 * to "." and lets std::from_chars read the whole text.
 */
#include "lib/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "lib/text/split.h"
#include "lib/text/value.h"
#include "portable/utf8.h"

namespace velunar::text {
namespace {

// decimals counts the placeholders after the point, min_decimals is the position of the last "0"
// among them, and min_integer_digits counts the "0"s before it.
struct Pattern {
  std::string prefix;
  std::string suffix;
  std::size_t min_integer_digits = 0;
  bool grouped = false;
  bool has_point = false;
  std::size_t decimals = 0;
  std::size_t min_decimals = 0;
};

bool IsPlaceholder(char c) {
  return c == '0' || c == '#';
}

Pattern ReadPattern(std::string_view text) {
  Pattern pattern;
  bool seen_placeholder = false;
  // A comma after a placeholder turns grouping on only when another placeholder follows before the
  // point; commas themselves are never written.
  bool comma_pending = false;
  for (const char c : text) {
    if (c == '.' && !pattern.has_point) {
      pattern.has_point = true;
      comma_pending = false;
    } else if (IsPlaceholder(c)) {
      seen_placeholder = true;
      if (pattern.has_point) {
        ++pattern.decimals;
        // "0.#0" gives 2 decimals with 2 always shown, "0.0#" gives 2 with 1 always shown.
        if (c == '0') pattern.min_decimals = pattern.decimals;
      } else {
        if (c == '0') ++pattern.min_integer_digits;
        if (comma_pending) pattern.grouped = true;
      }
    } else if (c == ',' && !pattern.has_point && seen_placeholder) {
      comma_pending = true;
    } else if (c != ',') {
      (seen_placeholder || pattern.has_point ? pattern.suffix : pattern.prefix) += c;
    }
  }
  return pattern;
}

// The shortest decimal digits that read back as the number, split at the
// point: 1e23 is a 1 and 23 zeros, not the 23 digits of the nearest binary
// value (99999999999999991611392) that the fixed notation would write.
void DecimalDigits(double magnitude, std::string& whole, std::string& fraction) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest digits that read back exactly: 0.05 gives
  // "5e-02", so whole "0" and fraction "05".
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  // A single digit is written with no point, as in "5e-02".
  if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
  int exponent = 0;
  const std::string_view exponent_text = text.substr(e + 1);
  // std::from_chars does not take a leading "+", so it is skipped.
  std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), exponent);
  if (exponent < 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return;
  }
  // 1234.5 gives digits "12345" and exponent 3, so point 4 splits it into "1234" and "5".
  const auto point = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() < point) digits.append(point - digits.size(), '0');
  whole = digits.substr(0, point);
  fraction = digits.substr(point);
}

// Rounds the digits to `decimals` places, an exact half away from zero.
void RoundDigits(std::string& whole, std::string& fraction, std::size_t decimals) {
  if (fraction.size() <= decimals) {
    fraction.append(decimals - fraction.size(), '0');
    return;
  }
  // Only the first dropped digit decides, so a 5 there rounds up.
  const bool up = fraction[decimals] >= '5';
  fraction.resize(decimals);
  if (!up) return;
  std::string all = whole + fraction;
  std::size_t i = all.size();
  while (i > 0 && all[i - 1] == '9') all[--i] = '0';
  if (i == 0) {
    all.insert(0, "1");
  } else {
    ++all[i - 1];
  }
  whole = all.substr(0, all.size() - decimals);
  fraction = all.substr(all.size() - decimals);
}

std::string Grouped(const std::string& digits, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits left after it:
    // "1234567" becomes 1,234,567 with a "," separator.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string FormatNumber(double number, std::string_view pattern, const platform::Locale& locale) {
  const std::string point = locale.Setting(platform::kLocaleDecimalSeparator);
  // Infinities and NaN skip the pattern and take the general text, with its "." replaced by the
  // locale's point.
  if (pattern.empty() || !std::isfinite(number)) {
    return ReplaceText(GeneralNumberText(number), ".", point, true);
  }
  const Pattern p = ReadPattern(pattern);
  std::string whole;
  std::string fraction;
  DecimalDigits(std::fabs(number), whole, fraction);
  RoundDigits(whole, fraction, p.decimals);
  // Zero is judged after rounding, so -0.001 with "0.00" comes out as "0.00" without a minus.
  const bool is_zero = whole.find_first_not_of('0') == std::string::npos &&
                       fraction.find_first_not_of('0') == std::string::npos;
  // An all-zero whole is emptied, so a pattern without a "0" before the point writes nothing
  // there: 0.5 with "#.0" gives ".5".
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.size() < p.min_integer_digits) {
    whole.insert(0, p.min_integer_digits - whole.size(), '0');
  }
  while (fraction.size() > p.min_decimals && fraction.back() == '0') fraction.pop_back();
  std::string text = p.prefix;
  if (number < 0 && !is_zero) text += '-';
  text += p.grouped ? Grouped(whole, locale.Setting(platform::kLocaleThousandSeparator)) : whole;
  if (!fraction.empty()) text += point + fraction;
  return text + p.suffix;
}

std::optional<double> ReadLocaleNumber(std::string_view text, const platform::Locale& locale) {
  std::string work(portable::Trim(text));
  const std::string point = locale.Setting(platform::kLocaleDecimalSeparator);
  const std::string thousands = locale.Setting(platform::kLocaleThousandSeparator);
  // A thousands separator equal to the point is left in place, as removing it would remove the
  // point too.
  if (!thousands.empty() && thousands != point) work = ReplaceText(work, thousands, "", true);
  if (!point.empty() && point != ".") {
    // Under a non-"." point, any "." left after the thousands separators were dropped makes the
    // text no number.
    if (work.find('.') != std::string::npos) return std::nullopt;
    work = ReplaceText(work, point, ".", true);
  }
  // Requiring a digit keeps texts such as "inf" or "nan", which std::from_chars would accept, from
  // passing.
  if (work.empty() || work.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  const char* first = work.data() + (work.front() == '+' ? 1 : 0);
  double value = 0;
  const auto read = std::from_chars(first, work.data() + work.size(), value);
  // Trailing characters that are not part of the number make the whole text no number.
  if (read.ec != std::errc() || read.ptr != work.data() + work.size()) return std::nullopt;
  return value;
}

}  // namespace velunar::text
