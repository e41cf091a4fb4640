// The computer's and the user's names, with the buffer rules of the system
// calls they stand in for: the name and a NUL go into the buffer when they
// fit, else nothing is written and the call fails. Abstract so that tests can
// answer for the system (tests/support/fake_system_info.h); the real one is
// NativeSystemInfo() (system_info_posix.cpp, system_info_win32.cpp).
#pragma once

#include <cstdint>

namespace velunar::platform {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // The computer's short name (the host name up to its first "."). On
  // success `length` becomes the number of characters written, without the
  // NUL; on failure it becomes the size needed, NUL included.
  virtual bool GetComputerName(char* buffer, std::uint32_t& length) = 0;
  // The name of the user whose rights the program runs with. `size` becomes
  // the number of characters written (or needed), NUL included.
  virtual bool GetUserName(char* buffer, std::uint32_t& size) = 0;
};

SystemInfo& NativeSystemInfo();

}  // namespace velunar::platform
