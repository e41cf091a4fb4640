// The computer's and the logged-on user's names.
#pragma once

#include <cstdint>
#include <string>

namespace velunar::system {

// The two system calls, abstract so that tests can answer for the system.
class NameSource {
 public:
  virtual ~NameSource() = default;
  virtual bool GetComputerName(char* buffer, std::uint32_t& length) = 0;
  virtual bool GetUserName(char* buffer, std::uint32_t& size) = 0;
};

NameSource& NativeNameSource();

// The computer's name; "" when the system cannot tell it.
std::string ComputerName(NameSource& source = NativeNameSource());
// The characters of the user's name before the first NUL of a 100-byte buffer.
std::string UserName(NameSource& source = NativeNameSource());

}  // namespace velunar::system
