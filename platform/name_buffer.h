// The buffer rule of the system's name calls (GetComputerNameA, GetUserNameA),
// which every native SystemInfo follows.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace velunar::platform {

// Copies the name and its NUL into the buffer when they fit: `capacity`
// becomes the number of characters written, with the NUL when `count_nul`.
// Else nothing is written, `capacity` becomes the size needed (NUL included)
// and the result is false.
inline bool CopyName(const std::string& name, char* buffer, std::uint32_t& capacity,
                     bool count_nul) {
  const auto needed = static_cast<std::uint32_t>(name.size() + 1);
  if (needed > capacity) {
    capacity = needed;
    return false;
  }
  std::memcpy(buffer, name.c_str(), needed);
  capacity = count_nul ? needed : needed - 1;
  return true;
}

}  // namespace velunar::platform
