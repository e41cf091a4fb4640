// UTF-8 inside the program, UTF-16 at the Windows calls: the conversions at
// the edge of the platform layer.
#pragma once

#include <string>
#include <string_view>

namespace velunar::platform {

// Invalid UTF-8 turns into U+FFFD, an unpaired surrogate of a name that the
// system holds into the same, so neither ever cuts a text short.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace velunar::platform
