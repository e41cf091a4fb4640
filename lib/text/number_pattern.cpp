/*
 * GetLocaleText hands on a locale setting; BuildDefaultNumberFormat writes the one shared pattern
 * that DefaultNumberFormat returns, and RoundToFormat falls back to it for an empty pattern. Until
 * BuildDefaultNumberFormat has run, that pattern is empty and FormatNumber uses general
 * formatting. RoundToFormat then reads the formatted text back with ReadLocaleNumber under the
 * same locale.
 */
#include "lib/text/number_pattern.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "lib/text/number_format.h"
#include "lib/text/number_reading.h"
#include "lib/text/split.h"

namespace velunar::text {
namespace {

// Windows allows 0 to 9 fractional digits.
constexpr std::int64_t kMostDigits = 9;

}  // namespace

std::string GetLocaleText(std::uint32_t setting, const platform::Locale& locale) {
  return locale.Setting(setting);
}

std::string& DefaultNumberFormat() {
  // A function-local static: one string shared by every caller, created on the first call.
  static std::string pattern;
  return pattern;
}

void BuildDefaultNumberFormat(const platform::Locale& locale) {
  const std::int64_t digits = std::min(
      ReadLeadingDigits(GetLocaleText(platform::kLocaleFractionalDigits, locale)), kMostDigits);
  std::vector<std::string> groups;
  std::int32_t count = 0;
  SplitTrimmed(GetLocaleText(platform::kLocaleGrouping, locale), groups, ";", kTrimBoth, count);
  // No grouping text reads as no grouping.
  const std::int64_t group = ReadLeadingDigits(groups.front());
  DefaultNumberFormat() = (group > 0 ? "#,0" : "0") + std::string(".") +
                          std::string(static_cast<std::size_t>(digits), '0');
}

double RoundToFormat(double number, std::string& pattern, const platform::Locale& locale) {
  // The pattern is written back through the reference, so the caller's variable holds the default
  // afterwards.
  if (pattern.empty()) pattern = DefaultNumberFormat();
  const std::string text = FormatNumber(number, pattern, locale);
  const std::optional<double> value = ReadLocaleNumber(text, locale);
  if (!value) throw std::invalid_argument("RoundToFormat: \"" + text + "\" is not a number");
  return *value;
}

}  // namespace velunar::text
