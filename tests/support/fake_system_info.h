// Answers like the system's name calls, with names and results chosen by the
// test, and remembers the buffer sizes it was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/system_info.h"

namespace velunar::testing {

class FakeSystemInfo final : public platform::SystemInfo {
 public:
  std::string computer;
  std::string user;
  bool write_user = true;
  std::uint32_t computer_length_seen = 0;
  std::uint32_t user_size_seen = 0;

  bool GetComputerName(char* buffer, std::uint32_t& length) override {
    computer_length_seen = length;
    if (computer.size() + 1 > length) {
      length = static_cast<std::uint32_t>(computer.size() + 1);
      return false;
    }
    std::memcpy(buffer, computer.c_str(), computer.size() + 1);
    length = static_cast<std::uint32_t>(computer.size());
    return true;
  }
  bool GetUserName(char* buffer, std::uint32_t& size) override {
    user_size_seen = size;
    if (!write_user) return true;
    std::memcpy(buffer, user.c_str(), user.size() + 1);
    size = static_cast<std::uint32_t>(user.size() + 1);
    return true;
  }
};

}  // namespace velunar::testing
