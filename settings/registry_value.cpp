/*
 * Turns a RegistryValue into its stored forms: ValueText prints it, and ValueDword converts it to
 * a signed 32-bit integer. Whole numbers are range-checked, doubles go through RoundToDword, and
 * text is parsed by TextToDword and then rounded the same way; any failure gives 0.
 */
#include "settings/registry_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace velunar::settings {
namespace {

std::int32_t RoundToDword(double number) {
  if (!std::isfinite(number)) return 0;
  double whole = std::floor(number);
  const double fraction = number - whole;
  // Rounds halves to even: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3 (odd), so it becomes
  // -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(whole);
}

std::int32_t TextToDword(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // std::from_chars rejects a leading '+', so it is stripped here. Rejecting a following '-' keeps
  // "+-5" from reading as -5.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return 0;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Trailing characters fail the parse, so "12abc" gives 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return RoundToDword(number);
}

}  // namespace

std::string ValueText(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  if (const auto* number = std::get_if<double>(&value)) {
    // The shortest round-trip form of a double always fits in 64 characters.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, result.ptr);
  }
  return {};
}

std::int32_t ValueDword(const RegistryValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    if (*whole < std::numeric_limits<std::int32_t>::min() ||
        *whole > std::numeric_limits<std::int32_t>::max()) {
      return 0;
    }
    return static_cast<std::int32_t>(*whole);
  }
  if (const auto* number = std::get_if<double>(&value)) return RoundToDword(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return TextToDword(*text);
  return 0;
}

}  // namespace velunar::settings
