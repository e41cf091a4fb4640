// The computer's and the user's names, with the buffer rules of the system
// calls they stand in for: the name and a NUL go into the buffer when they
// fit, else nothing is written and the call fails.
#pragma once

#include <cstdint>

namespace velunar::platform {

// The computer's short name (the host name up to its first "."). On success
// `length` becomes the number of characters written, without the NUL; on
// failure it becomes the size needed, NUL included.
bool GetComputerName(char* buffer, std::uint32_t& length);

// The name of the user whose rights the program runs with. `size` becomes
// the number of characters written (or needed), NUL included.
bool GetUserName(char* buffer, std::uint32_t& size);

}  // namespace velunar::platform
