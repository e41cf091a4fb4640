// Writing a number by a pattern and reading it back, with the locale's
// decimal and thousands separators.
//
// A pattern is made of the digit placeholders "0" (a digit always shown) and
// "#" (a digit shown only when needed), "," between placeholders before the
// decimal point (digit grouping by threes) and "." (the decimal point). The
// number is rounded to as many decimals as there are placeholders after ".",
// an exact half going away from zero. Any other character is written as it
// stands: before the digits when it stands before the first placeholder,
// after them otherwise. The empty pattern is the general number formatting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locale.h"

namespace velunar::text {

std::string FormatNumber(double number, std::string_view pattern,
                         const platform::Locale& locale = platform::NativeLocale());

// Reads a whole text as a number written under the locale's separators (its
// thousands separators are accepted and skipped, blanks around it too), or
// nothing when it is not a number.
std::optional<double> ReadLocaleNumber(std::string_view text,
                                       const platform::Locale& locale = platform::NativeLocale());

}  // namespace velunar::text
