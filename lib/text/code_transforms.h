// Transforms of a text's character codes: the Turkish letters between the DOS
// (857) and Windows (1254) code pages, scrambling under a key, and shifting.
// Each character is taken as its Windows-1254 code (a character that the code
// page cannot hold as "?") and each result code is turned back into its
// character, so a result has as many characters as its input, the same on
// every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velunar::text {

// Direction 0: the twelve Turkish letters from their code page 857 codes to
// their 1254 codes; 1: back; any other value leaves the text as it is.
std::string ConvertTurkishCodePage(std::string_view text, std::int32_t direction);

// Each code c at position i (from 1) becomes (sum of the key's codes + c + i)
// modulo 255; UnscrambleText undoes it for every code below 255.
std::string ScrambleText(std::string_view text, std::string_view key);
std::string UnscrambleText(std::string_view text, std::string_view key);

// The shift used when the one given is not from 1 to 255.
inline constexpr std::int16_t kDefaultShift = 13;

// Direction "+" adds the shift to every code (taking 255 away above 255),
// "-" takes it away (adding 255 below 0); any other direction gives as many
// characters of code 0 as the text has.
std::string ShiftText(std::string_view text, std::string_view direction, std::int16_t shift);

}  // namespace velunar::text
