// Digit grouping in the form that Windows gives it, from the form that the C
// library gives it, so that both systems' locales answer alike.
#pragma once

#include <string>

namespace velunar::portable {

// Windows' form of a POSIX digit grouping ("\3\3" gives "3;0", "\3\2" gives
// "3;2;0", a grouping that ends in CHAR_MAX does not repeat: "\3\x7f" gives
// "3"). No grouping gives "0;0".
std::string GroupingText(const std::string& posix_grouping);

}  // namespace velunar::portable
