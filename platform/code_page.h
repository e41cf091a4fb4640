// The system's 8-bit code page: the one in which programs without Unicode
// keep their text files. On Windows that is the ANSI code page
// (Windows-1254 on a Turkish system); on POSIX the locale's character set,
// which is UTF-8, so texts pass unchanged there.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace velunar::platform {

// The UTF-8 text in the system's code page. A character that the code page
// cannot hold becomes the code page's default character ("?" in the
// Windows code pages), never a look-alike letter of another meaning, and a
// byte that begins no well-formed UTF-8 character becomes the same. A text
// too long for the system's conversion (2 GiB and more) sets `ec`
// (file_too_large).
std::string SystemCodePageFromUtf8(std::string_view text, std::error_code& ec);

// Bytes in the system's code page as UTF-8 text.
std::string Utf8FromSystemCodePage(std::string_view bytes, std::error_code& ec);

}  // namespace velunar::platform
