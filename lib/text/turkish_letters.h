// Letter case the Turkish way, where the dotted and the dotless i are two
// letters: İ pairs with i and I with ı. Every other letter as Unicode's simple
// case mapping pairs it, one character for one; the system maps them
// (platform/letter_case.h), with the same results on Linux and Windows.
#pragma once

#include <string>
#include <string_view>

namespace velunar::text {

std::string TurkishLowerCase(std::string_view text);
std::string TurkishUpperCase(std::string_view text);

}  // namespace velunar::text
