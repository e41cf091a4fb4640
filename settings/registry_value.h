// The value that RegistryAccess writes: nothing, a whole number, a
// floating-point number or a text, and the two ways it is stored: as text and
// as a 32-bit REG_DWORD.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace velunar::settings {

// std::monostate is "no value" (stored as the empty text, or 0 as a DWORD).
using RegistryValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The value as text: numbers in decimal with "." as the decimal point, in
// the shortest form that reads back as the same number ("2.5", "1e+21").
std::string ValueText(const RegistryValue& value);

// The value as a signed 32-bit integer: fractions round to the nearest
// integer, exact halves to the even one; a text is read as a decimal number
// (blanks around it allowed, "+" or "-" in front, an exponent after it). A
// value that does not convert, or lies outside the 32-bit range, gives 0.
std::int32_t ValueDword(const RegistryValue& value);

}  // namespace velunar::settings
