#include "platform/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/name_buffer.h"

namespace velunar::platform {
namespace {

class PosixSystemInfo final : public SystemInfo {
 public:
  bool GetComputerName(char* buffer, std::uint32_t& length) override;
  bool GetUserName(char* buffer, std::uint32_t& size) override;
};

bool PosixSystemInfo::GetComputerName(char* buffer, std::uint32_t& length) {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return false;
  std::string name(host);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return false;
  return CopyName(name, buffer, length, false);
}

bool PosixSystemInfo::GetUserName(char* buffer, std::uint32_t& size) {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> scratch(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found ||
      !found->pw_name) {
    return false;
  }
  return CopyName(found->pw_name, buffer, size, true);
}

}  // namespace

SystemInfo& NativeSystemInfo() {
  static PosixSystemInfo info;
  return info;
}

}  // namespace velunar::platform
