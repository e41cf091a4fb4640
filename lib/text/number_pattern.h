// The locale's default number pattern and rounding through a pattern.
#pragma once

#include <cstdint>
#include <string>

#include "platform/locale.h"

namespace velunar::text {

// The text of one locale setting (platform::kLocale...), or the empty text when
// the locale gives none.
std::string GetLocaleText(std::uint32_t setting,
                          const platform::Locale& locale = platform::NativeLocale());

// The module's default number pattern: empty until BuildDefaultNumberFormat
// sets it; RoundToFormat uses it for an empty pattern.
std::string& DefaultNumberFormat();

// Sets DefaultNumberFormat from the locale: "#,0" when it groups digits, else
// "0", then "." and one "0" per fractional digit (2 digits grouped by three:
// "#,0.00").
void BuildDefaultNumberFormat(const platform::Locale& locale = platform::NativeLocale());

// Formats the number with the pattern and reads it back under the locale's
// separators: 1234.567 with "#,0.00" gives 1234.57. An empty pattern variable
// first receives DefaultNumberFormat. Throws std::invalid_argument when the
// formatted text does not read back as a number.
double RoundToFormat(double number, std::string& pattern,
                     const platform::Locale& locale = platform::NativeLocale());

}  // namespace velunar::text
