/*
 * Three small readers that take numbers from the start of a text without failing: a decimal
 * number, a run of digits, and half-to-even rounding.
 */
#include "lib/text/number_reading.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velunar::text {

double ReadLeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  std::string number;
  if (text[at] == '+' || text[at] == '-') number += text[at++];
  const auto take_digits = [&] {
    std::size_t taken = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') number += text[at++], ++taken;
    return taken;
  };
  std::size_t digits = take_digits();
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    digits += take_digits();
  }
  // A lone sign or point, as in "-." or ".", reads as 0.
  if (digits == 0) return 0;
  if (number.back() == '.') number.pop_back();
  double value = 0;
  // std::from_chars does not accept a leading "+", so it is skipped.
  const char* first = number.data() + (number.front() == '+' ? 1 : 0);
  std::from_chars(first, number.data() + number.size(), value);
  return value;
}

std::int64_t ReadLeadingDigits(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  std::int64_t value = 0;
  // Reading stops once the value reaches 10^12, so at most 13 digits are taken and the 64-bit
  // value cannot overflow: "12345678901234" gives 1234567890123.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 1'000'000'000'000) {
    value = value * 10 + (text[at++] - '0');
  }
  return value;
}

double RoundHalfEven(double number) {
  const double floor = std::floor(number);
  const double rest = number - floor;
  if (rest < 0.5) return floor;
  if (rest > 0.5) return floor + 1;
  // 2.5 gives 2 and 3.5 gives 4; -2.5 has floor -3, an odd number, so it gives -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace velunar::text
