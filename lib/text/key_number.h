// Reading a number that follows a key inside a named stretch of text, as in
// a form description: ... "Kaydet" ... Left = 120 Top = 2400 ...
#pragma once

#include <cstdint>
#include <string_view>

namespace velunar::text {

// Finds the name between double quotes (ignoring case), then after it a space,
// the key and " = " (ignoring case), and reads the number in the 9 characters
// from the space after "=" on, rounded to whole, halves to even. Returns 0 when
// the key does not follow the name; throws std::invalid_argument when the
// quoted name does not occur.
std::int32_t ReadNumberAfterKey(std::string_view name, std::string_view key, std::string_view text);

}  // namespace velunar::text
