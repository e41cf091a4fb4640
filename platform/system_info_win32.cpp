// The computer's and the user's names as Windows gives them (the computer's
// NetBIOS name, the logged-on user's account name), in UTF-8, under the
// buffer rules of system_info.h.
#include <windows.h>

#include <lmcons.h>

#include <string>

#include "platform/name_buffer.h"
#include "platform/system_info.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

class Win32SystemInfo final : public SystemInfo {
 public:
  bool GetComputerName(char* buffer, std::uint32_t& length) override {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD count = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &count)) return false;
    return CopyName(Utf8FromWide(std::wstring_view(name, count)), buffer, length, false);
  }

  bool GetUserName(char* buffer, std::uint32_t& size) override {
    wchar_t name[UNLEN + 1] = {};
    DWORD count = UNLEN + 1;
    // The count includes the NUL.
    if (!GetUserNameW(name, &count) || count == 0) return false;
    return CopyName(Utf8FromWide(std::wstring_view(name, count - 1)), buffer, size, true);
  }
};

}  // namespace

SystemInfo& NativeSystemInfo() {
  static Win32SystemInfo info;
  return info;
}

}  // namespace velunar::platform
