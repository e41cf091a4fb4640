// Reading numbers from the beginning of a text, the way the text routines
// need it.
#pragma once

#include <cstdint>
#include <string_view>

namespace velunar::text {

// The number at the beginning of the text: leading spaces skipped, then an
// optional sign, digits and an optional "." with more digits; 0 when there is
// none. Whatever follows is ignored.
double ReadLeadingNumber(std::string_view text);

// The number formed by the decimal digits that the text begins with (leading
// spaces skipped, no sign); 0 when it does not begin with a digit.
std::int64_t ReadLeadingDigits(std::string_view text);

// The nearest whole number, an exact half going to the even neighbour.
double RoundHalfEven(double number);

}  // namespace velunar::text
