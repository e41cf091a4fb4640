#include "lib/system/system_names.h"

#include <algorithm>
#include <string_view>

namespace velunar::system {

std::string ComputerName(platform::SystemInfo& names) {
  std::string buffer(32, ' ');
  std::uint32_t length = 32;
  // A failed call would leave the blanks of the buffer; it gives the empty
  // text instead, so that no caller takes blanks for a name.
  if (!names.GetComputerName(buffer.data(), length)) return "";
  buffer.resize(std::min<std::size_t>(length, buffer.size()));
  return buffer;
}

std::string UserName(platform::SystemInfo& names) {
  std::string buffer(100, '\0');
  std::uint32_t size = 100;
  names.GetUserName(buffer.data(), size);
  return std::string(std::string_view(buffer.c_str()));
}

}  // namespace velunar::system
