// The computer's and the logged-on user's names.
#pragma once

#include <string>

#include "platform/system_info.h"

namespace velunar::system {

// The computer's name; "" when the system cannot tell it.
std::string ComputerName(platform::SystemInfo& names = platform::NativeSystemInfo());
// The characters of the user's name before the first NUL of a 100-byte buffer.
std::string UserName(platform::SystemInfo& names = platform::NativeSystemInfo());

}  // namespace velunar::system
