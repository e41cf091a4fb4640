// A text as a terminal or a log may show it: nothing in it can break the line
// or act on the terminal. The control characters (U+0000 to U+001F, U+007F),
// the C1 controls (U+0080 to U+009F) and every byte that is not part of a
// well-formed UTF-8 sequence are written as escapes:
//   "\n", "\t", "\r"  a line feed, a tab, a carriage return
//   "\xHH"            any other control character, and a byte that is not
//                     UTF-8, by its value in two lower-case hexadecimal digits
//                     (ESC is "\x1b", DEL "\x7f", a stray byte 0xFF "\xff")
//   "\u00HH"          a C1 control by its code point (NEL is "\u0085"), told
//                     apart from the stray byte 0x85, "\x85"
// Every other character stays as it is, the backslash included (Windows'
// separator): a text without such characters comes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace velunar::portable {

std::string VisibleText(std::string_view text);

}  // namespace velunar::portable
