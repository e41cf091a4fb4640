// The Windows Turkish code page (1254): every character code from 0 to 255
// and its Unicode character, the same on every system. Codes below 128 are
// ASCII; the upper 128 follow the published mapping. The seven codes that the
// code page leaves undefined (81, 8D, 8E, 8F, 90, 9D, 9E hex) stand for the
// control characters of the same number, so every code has a character and
// comes back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::text {

inline constexpr std::uint8_t kNoWindows1254Code = '?';

char32_t Windows1254Char(std::uint8_t code);
// The code of a character, or "?" when the code page has none for it.
std::uint8_t Windows1254Code(char32_t character);

// A UTF-8 text as codes, one per character, and back.
std::vector<std::uint8_t> ToWindows1254(std::string_view text);
std::string FromWindows1254(const std::vector<std::uint8_t>& codes);

}  // namespace velunar::text
